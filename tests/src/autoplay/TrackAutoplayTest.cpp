// The track bot plays the game from its first scene as a player would: the mode picker, start,
// the drag steering and the rank list's collect button; two races in a row on a fresh data
// folder, one on each course, checked through the save file and the ghosts the finishes left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/TrackAutoplay.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "race/CurrentRace.h"
#include "race/GhostFile.h"
#include "support/HeadlessGame.h"
#include "support/SavedAccount.h"
#include "ui/ModePicker.h"

TEST(TrackAutoplay, PlaysTwoRacesOnBothCoursesAndTheSaveFileHoldsTheLevelAndTheMoney) {
    HeadlessGame game("track-autoplay");
    engine::GameObject* holder = game.world.createObject("TrackAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<TrackAutoplay>(2);
    float steeredAway = 0.0f;  // the widest offset the player's car was steered to
    for (int frame = 0; frame < 60 * 400 && !bot->finished(); ++frame) {
        game.driver.runFrames(1);
        const CurrentRace* race = CurrentRace::Get();
        RaceCar player;
        if (bot->phase() == TrackAutoplay::Phase::Racing && race && race->GetCar(0, player))
            steeredAway = std::max(steeredAway, std::fabs(player.mLane));
    }
    ASSERT_TRUE(bot->finished()) << "the races never ended: " << bot->outcome();
    ASSERT_EQ(bot->racesCollected(), 2) << bot->outcome();
    EXPECT_EQ(bot->racesUnsaved(), 0);
    const std::string& lines = bot->outcome();
    EXPECT_NE(lines.find("autoplay: track race 1 on Scenes/Track/Stadium (level 1): rank "),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("autoplay: track race 2 on Scenes/Track/Mountain (level 2): rank "),
              std::string::npos)
        << lines;
    EXPECT_GT(steeredAway, 1.0f) << "the bot never steered";
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "track")
        << "picked on the home screen";

    // What the file on disk says, read afresh.
    EXPECT_EQ(SavedAccountValue("GameLevel"), "2");
    ASSERT_NE(SavedAccountValue("Money"), "<missing>");
    const int money = std::stoi(SavedAccountValue("Money"));
    EXPECT_GT(money, 0);
    EXPECT_NE(lines.rfind("money after collect " + engine::formatN0(money)), std::string::npos)
        << lines;

    // Each course keeps the ghost of its finish for the next race on it.
    for (int course : {1, 2}) {
        const GhostLevel level{"track", course};
        const GhostFile::Reading best = GhostFile::Read(GhostFile::PathOf(level), level);
        EXPECT_TRUE(best.read()) << "course " << course << ": " << best.reason;
    }
}
