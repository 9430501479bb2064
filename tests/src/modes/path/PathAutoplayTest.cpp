// The bot plays the game from its first scene as a player would: start button, drags, launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autoplay/PathAutoplay.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "scenes/GameScenes.h"
#include "support/TempDataFolder.h"

// Nothing here steers the car: the bot does, and the loop only watches it. A flight or a lane
// change lasts a few frames, so both are recorded as they happen and checked after the end.
TEST(PathAutoplay, PressesStartDragsAndLaunchesThroughTheWholeRace) {
    TempDataFolder folder("autoplay");
    engine::LogCapture log;
    engine::World world;
    GameServiceOptions headless;
    headless.headless = true;
    InstallGameServices(world, headless);
    RegisterGameScenes(world);
    world.scenes().loadSceneAsync(kFirstSceneName, engine::LoadMode::Single);
    engine::GameObject* holder = world.createObject("PathAutoplay");
    // The scenes load in Single mode, which would otherwise take the bot's object away with the
    // scene it replaces.
    world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<PathAutoplay>();

    engine::HeadlessDriver driver(world);
    bool flew = false;
    float steeredAway = 0.0f;  // the widest lane the player's car was steered into
    // The limit is 200 seconds of game time at 60 frames a second, so a race that hangs fails
    // below.
    for (int frame = 0; frame < 60 * 200 && !bot->finished(); ++frame) {
        driver.runFrames(1);
        PathCarManager* race = PathCarManager::mInstance;
        // Until the race scene is up there is no manager, and frames outside the racing phase
        // don't count.
        PathPlayer* player = race ? race->PlayerCar() : nullptr;
        if (!player || bot->phase() != PathAutoplay::Phase::Racing) continue;
        flew = flew || player->mIsFlying;
        steeredAway =
            std::max(steeredAway, std::fabs(player->mCarTransform->transform().localPosition().y));
    }
    ASSERT_TRUE(bot->finished()) << "the race never ended";
    EXPECT_NE(bot->outcome().find("autoplay: path race on Levels/Path1: "), std::string::npos)
        << bot->outcome();
    // Reaching the end and crashing both count as a completed run.
    EXPECT_TRUE(bot->outcome().find("reached the end") != std::string::npos ||
                bot->outcome().find("crashed") != std::string::npos)
        << bot->outcome();
    EXPECT_TRUE(flew) << "the bot never launched";
    EXPECT_GT(steeredAway, 0.5f) << "the bot never changed lanes";
    EXPECT_EQ(log.count("LoadScene:Levels/Path1"), 1);
}
