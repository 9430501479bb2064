// The street bot plays the game from its first scene as a player would: the mode picker, start,
// the steering strip, the lesson's continue button and the escape screen's home button; two
// levels in a row on a fresh data folder, checked through the save file.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/StreetAutoplay.h"
#include "core/DataManager.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "support/HeadlessGame.h"
#include "support/SavedAccount.h"
#include "ui/ModePicker.h"

TEST(StreetAutoplay, PlaysTheLessonAndTheNextLevelAndTheSaveFileHoldsTheLevelAndTheHaul) {
    HeadlessGame game("street-autoplay");
    engine::GameObject* holder = game.world.createObject("StreetAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<StreetAutoplay>(2);
    for (int frame = 0; frame < 60 * 600 && !bot->finished(); ++frame)
        game.driver.runFrames(1);
    ASSERT_TRUE(bot->finished()) << "the levels never ended: " << bot->outcome();
    ASSERT_EQ(bot->levelsWon(), 2) << bot->outcome();
    EXPECT_EQ(bot->levelsUnsaved(), 0);
    const std::string& lines = bot->outcome();
    EXPECT_NE(lines.find("autoplay: street level 1: blocks "), std::string::npos) << lines;
    EXPECT_NE(lines.find("autoplay: street level 2: blocks "), std::string::npos) << lines;
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "street")
        << "picked on the home screen";

    // What the file on disk says, read afresh.
    ASSERT_NE(SavedAccountValue("Money"), "<missing>");
    EXPECT_EQ(SavedAccountValue("GameLevel"), "2");
    EXPECT_EQ(SavedAccountValue("BlockType"), "1") << "the first finish ends the first play";
    const int money = std::stoi(SavedAccountValue("Money"));
    EXPECT_GE(money, 2 * 10000) << "each escape pays at least the bank's take";
    EXPECT_NE(lines.rfind("money after " + engine::formatN0(money) + ", escaped"),
              std::string::npos)
        << lines;
}
