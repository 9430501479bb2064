// The track race's scenes with the main interface: the course the level races on, and a whole
// race from the start button to the collect, which pays the track's reward, raises the level and
// brings the next course.
#include <gtest/gtest.h>

#include <string>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "scenes/MainUIScene.h"
#include "scenes/TrackRaceSetup.h"
#include "support/SavedAccount.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/ModePicker.h"
#include "ui/TrackRankList.h"

namespace {
// The main interface with the track race chosen (an earlier launch left it so) beside the
// resting path race, and an account at `level` with 1000 money.
struct TrackRaceGame {
    // Declared first, so the folder exists before anything is saved and is removed only after the
    // scenario has gone.
    TempDataFolder folder{"track-scene"};
    Scenario scene;
    DataManager* data = nullptr;
    MainInterfaceParts parts;

    // The order matters: the chosen mode and the account must be stored before the interface is
    // built, because building it brings up the race that they select. The closing frames let the
    // course come up, so a test finds a ready race as soon as the constructor returns.
    explicit TrackRaceGame(int level) {
        // Drops the preferences an earlier test left in memory. The second reload reads the saved
        // mode back, as a fresh launch would.
        engine::Prefs::reload();
        engine::Prefs::setString(ModePicker::kModeKey, "track");
        engine::Prefs::save();
        engine::Prefs::reload();
        RegisterTrackScenes(scene.world.scenes());
        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        data->AddData("Account.GameLevel", std::to_string(level), "");
        data->AddData("Account.Money", "1000", "");
        data->SaveDataItem("Account", "Account.dat");
        scene.world.beginConstruction();
        parts = BuildMainInterface();
        scene.world.endConstruction();
        scene.frames(3);
    }
    ~TrackRaceGame() { engine::Prefs::reload(); }

    TrackRankList& list() const { return *parts.gaming->mTrackRankList; }
};
}  // namespace

TEST(TrackRaceScene, TheLevelPicksTheCourseAndTheRankListHasARowForEveryCar) {
    const struct {
        int level;
        // The two courses alternate with the level: even levels get the Stadium, odd ones the
        // Mountain. Level 7 shows that this goes on past the first round.
        const char* scene;
    } cases[] = {{0, "Scenes/Track/Stadium"},
                 {1, "Scenes/Track/Mountain"},
                 {2, "Scenes/Track/Stadium"},
                 {7, "Scenes/Track/Mountain"}};
    for (const auto& c : cases) {
        TrackRaceGame game(c.level);
        const CurrentRace* race = CurrentRace::Get();
        ASSERT_NE(race, nullptr) << c.level;
        EXPECT_EQ(race->LevelName(), c.scene) << c.level;
        EXPECT_TRUE(race->IsReady()) << c.level;
        EXPECT_TRUE(race->SteeringTarget().has_value()) << "steered by a target";
        EXPECT_GE(race->CarCount(), 2) << c.level;
        // At least, not exactly: the list may hold more rows than this race has cars, and the next
        // test checks that the spare ones are hidden.
        EXPECT_GE(static_cast<int>(game.list().mPlayerNameTextList.size()), race->CarCount());
    }
}

TEST(TrackRaceScene, ARaceFromStartToCollectPaysTheTrackRewardAndBringsTheNextCourse) {
    TrackRaceGame game(0);
    game.parts.home->OnClickStart();
    CurrentRace* race = CurrentRace::Get();
    ASSERT_NE(race, nullptr);
    // Simulated time in one-second steps, capped at 120, so a car that gets stuck fails the test
    // instead of hanging it.
    for (int second = 0; second < 120 && !race->IsFinish(); ++second)
        game.scene.seconds(1.0f);
    ASSERT_TRUE(race->IsFinish()) << "the player's car never reached the finish";
    EXPECT_FALSE(game.parts.home->mIsGameStart) << "the finish ends the race";
    game.scene.frames(2);
    ASSERT_TRUE(game.list().gameObject().activeInHierarchy()) << "the finish opens the rank list";
    const auto& rows = game.list().mAllRankImageList;
    // Rows are filled from the top: with n cars, rows 0 to n - 1 show and the rest are off.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->gameObject().activeSelf(), static_cast<int>(i) < race->CarCount())
            << "row " << i << ": the rows of the path race's other cars stay hidden";
    EXPECT_EQ(game.list().mPlayerNameTextList[0]->text().empty(), false);

    const int row = race->PlayerRow();
    RaceCar player;
    ASSERT_TRUE(race->GetCar(0, player));
    // A place without a reward becomes -1 and fails the next check, so a missing value is never
    // counted as pay.
    const float reward = race->RankReward(row).value_or(-1.0f);
    ASSERT_GT(reward, 0.0f) << "every place of the track pays";
    // The fraction is dropped after adding, not from each part: a reward of 100.6 and a score of
    // 5.7 give 106, where cutting each first would give 105.
    const long long gain = static_cast<long long>(reward + player.mCarGetScore);
    EXPECT_EQ(race->CollectGain(), gain);

    game.list().OnClickCollect();
    // Read from the saved account rather than from memory, so the collect must also have written
    // it.
    EXPECT_EQ(SavedAccountValue("GameLevel"), "1");
    EXPECT_EQ(SavedAccountValue("Money"), std::to_string(1000 + gain));
    // A second click, before any frame has passed, must leave the money as it is.
    game.list().OnClickCollect();
    EXPECT_EQ(SavedAccountValue("Money"), std::to_string(1000 + gain)) << "paid once";

    game.scene.frames(3);
    // The race is looked up again because the collect replaces it. The old pointer belongs to the
    // Stadium scene, which is unloaded by now, and must not be used from here on.
    const CurrentRace* next = CurrentRace::Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->LevelName(), "Scenes/Track/Mountain") << "level 1 races the other course";
    EXPECT_FALSE(game.scene.world.scenes().loadedScene("Scenes/Track/Stadium"));
    EXPECT_TRUE(next->IsReady());
    EXPECT_FALSE(next->IsFinish());
    EXPECT_TRUE(game.parts.home->gameObject().activeInHierarchy());
}
