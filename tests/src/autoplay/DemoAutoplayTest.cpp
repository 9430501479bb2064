// The demo bot free-drives the vehicle arena from the game's first scene as a player would: the
// free drive picked on the home screen, start, a finger steering into police and big things and
// the reset button, for 60 seconds of driving; the arena keeps no level and pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/DemoAutoplay.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "support/HeadlessGame.h"
#include "support/SavedAccount.h"
#include "ui/FreeDriveHud.h"
#include "ui/ModePicker.h"

TEST(DemoAutoplay, DrivesTheArenaForAMinuteRammingPoliceAndBigThings) {
    HeadlessGame game("demo-autoplay");
    engine::GameObject* holder = game.world.createObject("DemoAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<DemoAutoplay>(60.0f);
    for (int frame = 0; frame < 60 * 180 && !bot->finished(); ++frame)
        game.driver.runFrames(1);
    ASSERT_TRUE(bot->finished()) << "the drive never ended: " << bot->outcome();
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "demo")
        << "picked on the home screen";

    const FreeDriveHud* hud = game.world.findObjectOfType<FreeDriveHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_GT(hud->mPoliceHits, 0) << bot->outcome();
    EXPECT_GT(hud->mBigThingHits, 0) << bot->outcome();
    EXPECT_GT(hud->mShieldFlashes, 0) << "hits the car lives through flash its shield";
    EXPECT_GT(hud->mLostControl, 0) << "a big thing or a heavy hit takes control away";
    EXPECT_GT(hud->mResets, 0) << "the bot resets a wrecked car";
    const std::string& lines = bot->outcome();
    EXPECT_NE(lines.find("autoplay: free drive 60 s: hits "), std::string::npos) << lines;
    EXPECT_NE(lines.find(": reset"), std::string::npos) << lines;
    EXPECT_NE(lines.find(": lost control"), std::string::npos) << lines;
    EXPECT_EQ(SavedAccountValue("GameLevel"), "0") << "the free drive keeps no level";
    EXPECT_EQ(SavedAccountValue("Money"), "0") << "and pays nothing";
}
