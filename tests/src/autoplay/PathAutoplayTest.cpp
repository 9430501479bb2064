// The bot plays the game from its first scene as a player would: start button, drags, launches,
// the collect button; two races in a row, checked through the save file and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/PathAutoplay.h"
#include "core/DataManager.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/World.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "scenes/GameScenes.h"
#include "support/HeadlessGame.h"
#include "support/SavedAccount.h"

TEST(PathAutoplay, PlaysTwoRacesInARowAndTheSaveFileHoldsTheLevelAndTheMoney) {
    engine::LogCapture log;
    HeadlessGame game("autoplay", 2);
    PathAutoplay* bot = game.bot;
    engine::HeadlessDriver& driver = game.driver;
    bool flew = false;
    float steeredAway = 0.0f;  // the widest lane the player's car was steered into
    for (int frame = 0; frame < 60 * 400 && !bot->finished(); ++frame) {
        driver.runFrames(1);
        PathCarManager* race = PathCarManager::mInstance;
        PathPlayer* player = race ? race->PlayerCar() : nullptr;
        if (!player || bot->phase() != PathAutoplay::Phase::Racing) continue;
        flew = flew || player->mIsFlying;
        steeredAway =
            std::max(steeredAway, std::fabs(player->mCarTransform->transform().localPosition().y));
    }
    ASSERT_TRUE(bot->finished()) << "the races never ended";
    ASSERT_EQ(bot->racesCollected(), 2) << bot->outcome();
    const std::string& lines = bot->outcome();
    EXPECT_NE(lines.find("autoplay: race 1 on Levels/Path1 (level 1): rank "), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("autoplay: race 2 on Levels/Path2 (level 2): rank "), std::string::npos)
        << lines;
    EXPECT_TRUE(flew) << "the bot never launched";
    EXPECT_GT(steeredAway, 0.5f) << "the bot never changed lanes";

    // What the file on disk says, read afresh.
    ASSERT_NE(SavedAccountValue("Money"), "<missing>");
    EXPECT_EQ(SavedAccountValue("GameLevel"), "2");
    const std::string money = engine::formatN0(std::stoi(SavedAccountValue("Money")));
    EXPECT_NE(lines.rfind("money after collect " + money), std::string::npos) << lines;
    EXPECT_GT(std::stoi(SavedAccountValue("Money")), 0);
    // The next level loads once after the first collect, and again for every crash of the
    // second race that went back to the start.
    std::size_t restarts = 0;
    for (std::size_t at = lines.find("race 2 on"); at != std::string::npos;
         at = lines.find("race 2 on", at + 1)) {
        const std::size_t end = lines.find('\n', at);
        if (lines.substr(at, end - at).find("back to the start") != std::string::npos) ++restarts;
    }
    EXPECT_EQ(log.count("LoadScene:Levels/Path2"), 1 + restarts) << lines;
    // The start scene chose Chinese: every text the two races showed came from the term table.
    EXPECT_EQ(log.count("missing localization term"), 0);
}
