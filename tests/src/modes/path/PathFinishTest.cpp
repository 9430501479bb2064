// The end of a path race: the ranking by distance, the finish line that stops the race and
// fills the rank list, and the fail screen's revive offer and the revive.
#include <string>
#include <vector>

#include "PathRuleRace.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "modes/path/PathRaceRules.h"
#include "ui/PathPlayerFail.h"
#include "ui/RaceEndScreens.h"
#include "ui/TrackRankList.h"

namespace {

// Frame budgets for runUntil are written as multiples of this, so 6 * kFrames lets the race run
// for at most six seconds before the wait gives up.
constexpr int kFrames = 60;  // a second of frames

// A level 300 m long: the finish cue at 240, the line at 280.
PathRaceLayout ShortLevel(float player, std::vector<engine::Vec2> opponents) {
    // Fields left out keep their defaults, but opponents is always set, so an empty list gives a
    // race with the player alone instead of the three default rivals.
    return {.length = 300, .playerDistance = player, .opponents = std::move(opponents)};
}

// The race under way with the in-race panel's fail screen and rank list (one row per car).
struct FinishRace : PathRuleRace {
    // The base must be built first, because the panel pointers and the car list read below come
    // from the scene it sets up.
    explicit FinishRace(PathRaceLayout layout = {}) : PathRuleRace(std::move(layout)) {
        fail = gaming->mPathPlayerFail.get();
        list = gaming->mTrackRankList.get();
        // Overwrites the names so that tests can tell cars apart by list position. opponent(i) is
        // list entry i + 1, so opponent(0) is "Car1" and opponent(2) is "Car3". The name "Player"
        // matters beyond reading: the rank list's outline is expected on rows that carry it.
        for (std::size_t i = 0; i < manager->mPathPlayerList.size(); ++i)
            manager->mPathPlayerList[i]->mCarName = i == 0 ? "Player" : "Car" + std::to_string(i);
    }

    PathTriggerFinish& finish() const { return *manager->mPathTriggerFinish; }
    PathFinishCameraTrigger& finishCue() const {
        return *PathLevelInit::mInstance->mPathFinishCameraTrigger;
    }
    // Writes the three fields only and leaves the car's transform where it was. Tests that use it
    // rank straight afterwards without running a frame, so the driving code gets no chance to
    // change the distances.
    void SetCar(PathPlayer& car, float distance, float score, int kills) const {
        car.mDistanceTravelled = distance;
        car.mCarGetScore = score;
        car.mCarKillNumber = kills;
    }
    std::vector<std::string> Column(const std::vector<engine::Ref<engine::Text>>& texts) const {
        std::vector<std::string> out;
        for (const auto& text : texts)
            out.push_back(text->text());
        return out;
    }
    // Collects the indices of the rows for which the test function holds. It takes a plain
    // function pointer, so the lambdas passed in cannot capture and receive the list as an
    // argument. The name column sets the row count, and the outline and badge lists must be at
    // least as long.
    std::vector<int> Rows(bool (*marked)(const TrackRankList&, std::size_t)) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < list->mPlayerNameTextList.size(); ++i)
            if (marked(*list, i)) out.push_back(static_cast<int>(i));
        return out;
    }
    // An outline is shown by enabling its component, whereas a badge is shown by activating its
    // game object, hence the different checks in the two helpers.
    std::vector<int> OutlinedRows() const {
        return Rows([](const TrackRankList& l, std::size_t i) {
            return l.mOuterFrameColorList[i]->enabled();
        });
    }
    std::vector<int> BadgeRows() const {
        return Rows([](const TrackRankList& l, std::size_t i) {
            return l.mKillNumMaxImageList[i]->gameObject().activeSelf();
        });
    }
    bool failShown() const { return fail->gameObject().activeSelf(); }
    bool reviveOffered() const { return fail->mOpenVideoButton->gameObject().activeSelf(); }
    float countdown() const { return fail->mProgressBarImage->fillAmount(); }

    // Both are borrowed from the gaming panel and are valid only while the scene lives.
    PathPlayerFail* fail = nullptr;
    TrackRankList* list = nullptr;
};

std::vector<std::string> Names(const std::vector<PathTriggerFinish::PlayerResult>& ranking) {
    std::vector<std::string> out;
    for (const auto& r : ranking)
        out.push_back(r.mName);
    return out;
}

// Delivers the trigger event directly instead of driving a car into the volume, so a test decides
// which body enters, when, and in what order relative to the finish cue.
void Enter(engine::Component& volume, engine::Collider& other) {
    engine::ComponentEvents::triggerEnter(volume, other);
}

// The log lines holding a text, written while it lives.
class LogWatch {
  public:
    // The listener captures this, so the watch must stay where it was built until its destructor
    // removes the listener. Members are initialised in declaration order: lines and prefix_ come
    // before id_, so both are ready when the listener is registered. The text may stand anywhere
    // in a logged line, not just at its start.
    explicit LogWatch(std::string prefix)
        : prefix_(std::move(prefix)),
          id_(engine::Log::addListener([this](engine::LogLevel, std::string_view line) {
              if (line.find(prefix_) != std::string_view::npos) lines.emplace_back(line);
          })) {}
    ~LogWatch() { engine::Log::removeListener(id_); }
    std::vector<std::string> lines;

  private:
    std::string prefix_;
    int id_;
};

}  // namespace

// The list order is Player, Car1, Car2, Car3 with distances 50, 80, 50, 80. Car1 and Car3 tie at
// 80 and Player and Car2 at 50, and each pair keeps its list order.
TEST(PathFinish, RanksByDistanceAndAtEqualDistancesTheEarlierCarOfTheList) {
    FinishRace race;
    race.SetCar(*race.player(), 50, 0, 0);
    race.SetCar(*race.opponent(0), 80, 0, 0);
    race.SetCar(*race.opponent(1), 50, 0, 0);
    race.SetCar(*race.opponent(2), 80, 0, 0);
    race.finish().GetCurrentCarRank();
    EXPECT_EQ(Names(race.finish().mLastCarRank),
              (std::vector<std::string>{"Car1", "Car3", "Player", "Car2"}));

    // A second ranking is appended: its readers empty the list, the ranking does not.
    race.finish().GetCurrentCarRank();
    // Four cars ranked twice without emptying the list in between give eight entries.
    EXPECT_EQ(race.finish().mLastCarRank.size(), 8u);
}

TEST(PathFinish, TheLineWaitsForTheFinishCueRemovesBigCarsAndThenReactsToNothing) {
    FinishRace race;
    // Held as a Ref because it tests false once the car has been destroyed, which is how the
    // removal is observed below.
    engine::Ref<PathPlayer> bigBefore = race.Extra(PathBigCarTemplate(0), 100, "Big1");
    Enter(race.finish(), BodyOf(*race.player()));
    Enter(race.finish(), BodyOf(*bigBefore));
    race.scene.frames(1);
    EXPECT_FALSE(race.finish().mIsFinish) << "the cue has not fired";
    EXPECT_TRUE(bigBefore) << "a big car before the cue stays";

    // Set by hand, since no car drives through the cue here; the line checks this flag before it
    // acts on anything.
    race.finishCue().mIsFinish = true;
    Enter(race.finish(), BodyOf(*bigBefore));
    race.scene.frames(1);
    EXPECT_FALSE(bigBefore) << "the big car is removed";
    EXPECT_FALSE(race.finish().mIsFinish);

    Enter(race.finish(), BodyOf(*race.player()));
    // No frame has run since the event, so the finish and the ranking both happen inside the
    // trigger call itself.
    EXPECT_TRUE(race.finish().mIsFinish);
    EXPECT_EQ(race.finish().mLastCarRank.size(), 4u);
    engine::Ref<PathPlayer> bigAfter = race.Extra(PathBigCarTemplate(1), 120, "Big2");
    Enter(race.finish(), BodyOf(*bigAfter));
    Enter(race.finish(), BodyOf(*race.player()));
    race.scene.frames(1);
    EXPECT_TRUE(bigAfter) << "after the player's finish the line reacts to nothing";
    // A second ranking would have been appended, making eight entries instead of four.
    EXPECT_EQ(race.finish().mLastCarRank.size(), 4u) << "ranked once";
}

TEST(PathFinish, CrossingTheLineRanksTheCarsThereSlowsThemStopsTheRaceAndOpensTheList) {
    // The player starts at 200, ahead of the cue at 240, so it drives through both cue and line.
    // Car1 starts at 272, only 8 m short of the line, and must therefore be ranked first; the
    // other two start well behind the player.
    FinishRace race(ShortLevel(200, {{272, -1.5f}, {150, 1.5f}, {160, 0}}));
    race.player()->mCarGetScore = 400;
    PathPlayer* player = race.player();
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return race.finish().mIsFinish; }, 6 * kFrames));

    const auto& ranking = race.finish().mLastCarRank;
    ASSERT_EQ(ranking.size(), 4u);
    EXPECT_EQ(ranking[0].mName, "Car1");
    for (std::size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(ranking[i - 1].mCurrentDis, ranking[i].mCurrentDis);
    // The body's front reaches the line's near face with the car's root 1.8 m behind it.
    for (const auto& r : ranking) {
        // The line's box is centred at 280 and 1 m thick, so its near face is at 279.5 and the
        // expected distance is 277.7. The tolerance leaves room for the distance covered in a
        // frame.
        if (r.mName == "Player") {
            EXPECT_NEAR(r.mCurrentDis, 279.5f - 1.8f, 1.0f);
        }
    }
    for (const auto& car : race.manager->mPathPlayerList)
        EXPECT_FLOAT_EQ(car->mSpeed, PathTriggerFinish::kFinishSpeed);

    // The checks at 1.9 s and 2.05 s bracket the two-second run-out. The rows are already filled
    // at 2.05 s, and by 2.15 s the list must be visible.
    race.scene.seconds(1.9f);
    EXPECT_TRUE(PathRace::IsGameStart()) << "the cars run on for two seconds";
    EXPECT_FALSE(race.list->gameObject().activeSelf());
    race.scene.seconds(0.15f);
    EXPECT_FALSE(PathRace::IsGameStart());
    const float stopped = player->mDistanceTravelled;
    EXPECT_EQ(race.list->mPlayerNameTextList[0]->text(), "Car1");
    EXPECT_TRUE(race.finish().mLastCarRank.empty()) << "the list took the ranking";
    race.scene.seconds(0.1f);
    EXPECT_TRUE(race.list->gameObject().activeSelf());
    EXPECT_TRUE(race.list->mIsStartTwinkle);
    race.scene.seconds(1);
    EXPECT_FLOAT_EQ(player->mDistanceTravelled, stopped) << "nothing moves any more";
}

TEST(PathFinish, TheListShowsScorePlusRewardOutlinesThePlayerAndBadgesTheMostKills) {
    FinishRace race;
    // No car crosses the line in this test, so the manager is handed over here before the ranking
    // and the list are called directly.
    race.finish().mPathCarManager = race.manager;
    const auto fill = [&race] {
        race.finish().GetCurrentCarRank();
        race.finish().ShowLastRank();
    };

    // The player third with 400, nobody with a kill.
    race.SetCar(*race.opponent(0), 90, 0, 0);
    race.SetCar(*race.opponent(1), 80, 1200.4f, 0);
    race.SetCar(*race.player(), 70, 400, 0);
    race.SetCar(*race.opponent(2), 60, 0, 0);
    fill();
    EXPECT_EQ(race.Column(race.list->mPlayerNameTextList),
              (std::vector<std::string>{"Car1", "Car2", "Player", "Car3"}));
    // Each row adds the reward of its place to the car's score: 0 + 300, 1200.4 + 200 shown as
    // 1,400, 400 + 100, and 0 + 50.
    EXPECT_EQ(race.Column(race.list->mPlayerScoreTextList),
              (std::vector<std::string>{"300", "1,400", "500", "50"}))
        << "whole money in the shared format";
    // The index counts from zero, so the third row is 2.
    EXPECT_EQ(race.finish().mPlayerLastIndex, 2);
    EXPECT_EQ(race.OutlinedRows(), std::vector<int>{2});
    EXPECT_EQ(race.BadgeRows(), std::vector<int>{0}) << "no kills: the first row";
    EXPECT_TRUE(race.finish().mLastCarRank.empty());

    // The next list: equal highest kills, the higher row keeps the badge; a namesake of the
    // player is outlined too and the last of them counts as the player's row.
    for (const auto& badge : race.list->mKillNumMaxImageList)
        badge->gameObject().setActive(false);
    // The rows come out as Player, Car1, Car2 and the renamed Car3, with kills 1, 3, 3, 2. The
    // highest count first appears in row 1, which gets the badge. The badges were switched off
    // beforehand so that row 0's badge from the first list cannot be mistaken for a new one.
    race.SetCar(*race.player(), 90, 0, 1);
    race.SetCar(*race.opponent(0), 80, 0, 3);
    race.SetCar(*race.opponent(1), 70, 0, 3);
    race.opponent(2)->mCarName = "Player";
    race.SetCar(*race.opponent(2), 60, 0, 2);
    fill();
    EXPECT_EQ(race.Column(race.list->mPlayerKillTextList),
              (std::vector<std::string>{"1", "3", "3", "2"}));
    EXPECT_EQ(race.BadgeRows(), std::vector<int>{1});
    // Row 2 was outlined by the first list and nothing here resets it, so filling the list must
    // also take the outline off rows that are not the player's.
    EXPECT_EQ(race.OutlinedRows(), (std::vector<int>{0, 3}));
    EXPECT_EQ(race.finish().mPlayerLastIndex, 3);
}

TEST(PathFinish, AListWithMoreRowsThanAmountsLogsAndKeepsTheRanking) {
    FinishRace race;
    race.finish().mPathCarManager = race.manager;
    // Two amounts for four cars: the third row has no reward to add.
    race.finish().mRewardList = {300, 200};
    // With kills on one car there is a clear candidate for the badge, so the empty badge rows at
    // the end show that the fill stopped before awarding it.
    race.opponent(1)->mCarKillNumber = 2;
    LogWatch log("ShowLastRank : ");
    race.finish().GetCurrentCarRank();
    race.finish().ShowLastRank();
    EXPECT_EQ(log.lines.size(), 1u);
    // The ranking is emptied only by a fill that completes, so all four entries are still there.
    EXPECT_EQ(race.finish().mLastCarRank.size(), 4u);
    EXPECT_TRUE(race.BadgeRows().empty());
}

TEST(PathRevive, TheFailScreenOffersARevivalForFiveSecondsFromThreeSecondsAfterTheCrash) {
    FinishRace race;
    race.scene.frames(1);
    PathRace::CrashResponse(*race.player(), 200000, 20);
    race.scene.seconds(2.9f);
    EXPECT_FALSE(race.failShown());
    race.scene.seconds(0.2f);
    ASSERT_TRUE(race.failShown());
    EXPECT_TRUE(race.reviveOffered());
    EXPECT_NEAR(race.countdown(), 1, 0.05f);
    race.scene.seconds(2.5f);
    // The bar runs from 1 down to 0 over the five seconds, so about half is left after another 2.5
    // s.
    EXPECT_NEAR(race.countdown(), 0.5f, 0.05f);
    race.scene.seconds(2.45f);
    // This check and the one 0.2 s later bracket the moment the offer runs out.
    EXPECT_TRUE(race.reviveOffered());
    race.scene.seconds(0.2f);
    EXPECT_FLOAT_EQ(race.countdown(), 0);
    EXPECT_FALSE(race.reviveOffered()) << "only the way back to the start is left";
    EXPECT_TRUE(race.failShown());
}

TEST(PathRevive, TheRevivedCarGoesOnFromItsCrashWithItsKillsScoreAndRivalsNames) {
    FinishRace race;
    PathPlayer* player = race.player();
    race.scene.seconds(1);
    player->mCarKillNumber = 2;
    player->mCarGetScore = 400;
    const std::string rival = race.opponent(1)->mCarName;
    // Read before the crash response, because this is the place the revival must return the car
    // to.
    const float crashedAt = player->mDistanceTravelled;
    PathRace::CrashResponse(*player, 200000, 20);
    race.scene.seconds(3.5f);
    ASSERT_TRUE(race.failShown());

    // Called directly in place of a watched video. The checks that follow run without a frame in
    // between, so the revival must reset the car's state within this call.
    race.fail->PlayRelifeVideoSuccess("");
    EXPECT_FALSE(race.failShown());
    EXPECT_FALSE(player->mIsDeath);
    EXPECT_FALSE(player->mIsOutofControl);
    EXPECT_FALSE(player->mRigidbody->isKinematic());
    // The body is no longer kinematic, so frozen constraints are what hold it still until the race
    // goes on.
    EXPECT_EQ(player->mRigidbody->constraints(), engine::FreezeAll);
    EXPECT_TRUE(race.home->mIsRelife);
    race.scene.seconds(0.3f);
    // The straight path starts at z = 0 and runs along +z, so a car's z equals its distance
    // travelled.
    EXPECT_NEAR(player->transform().position().z, crashedAt, 1e-3f) << "back where it crashed";
    EXPECT_NEAR(engine::Vec3::distance(player->mCarTransform->transform().localPosition(), {}), 0,
                1e-3f);
    EXPECT_FALSE(PathRace::IsGameStart()) << "a countdown first";

    ASSERT_TRUE(race.scene.driver.runUntil([] { return PathRace::IsGameStart(); }, 5 * kFrames));
    EXPECT_FLOAT_EQ(player->mDistanceTravelled, crashedAt);
    EXPECT_EQ(player->mCarKillNumber, 2);
    EXPECT_FLOAT_EQ(player->mCarGetScore, 400);
    // The end of a countdown names the cars at a normal start. A revival uses a countdown too, so
    // if it were treated as a new start, the rival would get a name from the configured list.
    EXPECT_EQ(race.opponent(1)->mCarName, rival);
    EXPECT_FALSE(race.home->mIsRelife);
    race.scene.seconds(1);
    EXPECT_GT(player->mDistanceTravelled, crashedAt + 15) << "and drives on";

    // A second crash opens the fail screen with a fresh five seconds.
    PathRace::CrashResponse(*player, 200000, 20);
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return race.failShown(); }, 4 * kFrames));
    EXPECT_TRUE(race.reviveOffered());
    race.scene.seconds(4.5f);
    EXPECT_TRUE(race.reviveOffered());
    // After 4.5 of the five seconds a tenth of the bar is left, which it would not be if the
    // countdown had carried on from the first crash.
    EXPECT_NEAR(race.countdown(), 0.1f, 0.05f);
}

// A flight that missed the road and the ground would fall for ever and the race would never
// end: well under the ground it is the player's crash, fail screen and revive included.
TEST(PathRevive, AFlightThatFellBelowTheWorldCrashesAndCanBeRevived) {
    // No rivals, and 130 m of free road before the finish line, so nothing but the fall can end
    // the race.
    FinishRace race(ShortLevel(150, {}));
    PathPlayer* player = race.player();
    race.scene.frames(1);
    race.RemoveTheWorldUnderTheCars();
    player->StartFly();
    const float launchedAt = player->mDistanceTravelled;
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return player->mIsOutofControl; }, kFrames));
    EXPECT_TRUE(player->mIsDeath);
    EXPECT_FALSE(PathRace::IsGameStart()) << "the race stops";
    // The level's lowest ground is at -4, so the crash must come between 20 m and 26 m below it.
    EXPECT_LT(player->transform().position().y, -24.0f);
    EXPECT_GT(player->transform().position().y, -30.0f) << "caught within a frame of the floor";
    race.scene.seconds(3.1f);
    ASSERT_TRUE(race.failShown());
    EXPECT_TRUE(race.reviveOffered());

    race.fail->PlayRelifeVideoSuccess("");
    ASSERT_TRUE(race.scene.driver.runUntil([] { return PathRace::IsGameStart(); }, 5 * kFrames));
    EXPECT_FALSE(player->mIsFlying);
    // The road and ground boxes are still inactive, so the car cannot have landed on them; 0 is
    // the height of the path it is put back on.
    EXPECT_NEAR(player->transform().position().y, 0, 1e-3f) << "back on the road";
    race.scene.seconds(1);
    EXPECT_GT(player->mDistanceTravelled, launchedAt + 15) << "and drives on";
}

TEST(PathRevive, ACarThatCrashedDuringItsLaunchDrivesOnAfterTheRevive) {
    FinishRace race(ShortLevel(150, {}));
    PathPlayer* player = race.player();
    race.scene.frames(1);
    player->StartFly();
    // Three frames in, the flight has only just begun, so the crash hits a car that still carries
    // its launch state, and the revival has to clear that as well as the crash.
    race.scene.frames(3);
    PathRace::CrashResponse(*player, 200000, 20);
    race.scene.seconds(3.2f);
    race.fail->PlayRelifeVideoSuccess("");
    ASSERT_TRUE(race.scene.driver.runUntil([] { return PathRace::IsGameStart(); }, 5 * kFrames));
    // Taken once the race runs again, so the 15 m must be covered by driving after the countdown.
    const float revivedAt = player->mDistanceTravelled;
    race.scene.seconds(1);
    EXPECT_GT(player->mDistanceTravelled, revivedAt + 15);
}
