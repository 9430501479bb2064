// The track's finish line: only the player's car finishes, once; the cars are ranked by their
// waypoint with ties to the earlier car, and the rows of the rank list are filled.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/paths/WaypointMover.h"
#include "tests/src/modes/track/TrackRaceScene.h"

using engine::Vec3;

namespace {
// Reads a column from the top row down, so a test can compare the whole order at once and sees
// empty rows too.
std::vector<std::string> Column(const std::vector<engine::Ref<engine::Text>>& texts) {
    std::vector<std::string> out;
    for (const auto& text : texts)
        out.push_back(text->text());
    return out;
}

// Puts a car's mover on a waypoint and holds it there.
void HoldAt(engine::WaypointMover& mover, int waypoint) {
    // The stop comes after the jump, so the car is standing still on the waypoint when it is
    // ranked.
    mover.goToWaypoint(waypoint);
    mover.stop();
}
}  // namespace

// Sends an opponent over the line first, then the player, then the player again; only the second
// of these may finish the race.
TEST(TrackFinish, OnlyThePlayersFirstCrossingFinishesTheRace) {
    TrackRaceScene t;
    engine::GameObject* police =
        TrackRaceScene::Box("Police", "Police", {3, 1, t.layout.finishZ + 5}, {2, 1, 4}, false);
    auto* policeBody = police->addComponent<engine::RigidBody>();
    // Without gravity the box stays where it is put, so any speed it has later comes from the
    // finish.
    policeBody->setUseGravity(false);
    t.finish->mPoliceList.emplace_back(policeBody);
    engine::LogCapture log;
    t.Start();
    t.scene.frames(2);

    engine::Transform& other = t.Body(*t.others[0])->transform();
    // The opponent's body is set on the line by hand, while its mover stays on its path.
    other.setPosition({0, 1, t.layout.finishZ});
    t.scene.frames(3);
    // Taken off the line again, so that nothing but the player is crossing when the race does
    // finish.
    other.setLocalPosition({});
    EXPECT_FALSE(t.finish->mIsFinish) << "an opponent's crossing finishes nothing";
    EXPECT_TRUE(t.home->mIsGameStart);

    t.player->mTrackPath->goToWaypoint(14);  // 10 m before the line
    // At 20 m/s the 10 m to the line take half a second; the rest gives the finish time to act.
    t.scene.seconds(1.0f);
    EXPECT_TRUE(t.finish->mIsFinish);
    EXPECT_FALSE(t.home->mIsGameStart);
    EXPECT_TRUE(CurrentRace::Get()->IsFinish());
    EXPECT_FALSE(t.player->mTrackPath->isMoving());
    for (TrackPlayerOther* o : t.others)
        EXPECT_FALSE(o->mTrackPath->isMoving());
    EXPECT_EQ(log.count("游戏结束"), 1);
    EXPECT_GT(policeBody->velocity().length(), 1.0f) << "the police at the line are blown apart";
    EXPECT_FALSE(t.rankList->mIsStartTwinkle) << "the path race's light and pulse stay off";
    // The opponents stand on a finer path, so the player's 14 counts as 140 and wins the tie. Four
    // rows for three cars leave the last one empty.
    EXPECT_EQ(Column(t.rankList->mPlayerNameTextList),
              (std::vector<std::string>{"You", "Other1", "Other0", ""}))
        << "the player's waypoint 14 stands level with the opponents' 140";

    // The count of the finish message is compared again after this run, and it must still be 1.
    t.player->mTrackPath->goToWaypoint(14);
    t.scene.seconds(1.0f);
    EXPECT_EQ(log.count("游戏结束"), 1) << "a second crossing does nothing";
}

TEST(TrackFinish, CarsRankByWaypointWithTiesToTheEarlierCar) {
    struct Case {
        std::vector<int> waypoints;  // the player's, then each opponent's
        std::vector<std::string> names;
        int playerRow;
    };
    // The player's waypoints count ten of the opponents'.
    const std::vector<Case> cases = {
        {{5, 30, 90, 10}, {"Other1", "You", "Other0", "Other2"}, 1},
        {{4, 40, 40, 40}, {"You", "Other0", "Other1", "Other2"}, 0},
        {{2, 70, 70, 10}, {"Other0", "Other1", "You", "Other2"}, 2},
        {{0, 0, 0, 60}, {"Other2", "You", "Other0", "Other1"}, 1},
        {{3, 31, 29, 30}, {"Other0", "You", "Other2", "Other1"}, 1},
    };
    // In the last row the player's 3 counts as 30: Other0 leads with 31, the player and Other2 are
    // level at 30 and the player comes first, and Other1 is last with 29.
    for (const Case& c : cases) {
        TrackRaceScene t({.opponents = {0, 0, 0}});
        t.player->mPlayerScore = 12.5f;
        t.others[1]->mOtherCarKillNumber = 3;
        HoldAt(*t.player->mTrackPath, c.waypoints[0]);
        // Entry 0 of the waypoints is the player's, so opponent i reads entry i + 1.
        for (std::size_t i = 0; i < t.others.size(); ++i)
            HoldAt(*t.others[i]->mTrackPath, c.waypoints[i + 1]);

        std::vector<std::string> live;
        // The race numbers the cars with the player at 0, so car n is opponent n - 1.
        CurrentRace::Get()->RankCars(
            [&](int, int car) { live.push_back(car == 0 ? "You" : t.others[car - 1]->mCarName); });
        EXPECT_EQ(live, c.names) << "the live ranking agrees with the final one";

        // The ranking has to be taken before it is shown: ShowLastRank writes it to the rows and
        // leaves the list empty.
        t.finish->GetCurrentCarRank();
        EXPECT_EQ(t.finish->mPlayerLastIndex, c.playerRow);
        t.finish->ShowLastRank();
        EXPECT_TRUE(t.finish->mLastCarRank.empty());
        EXPECT_EQ(Column(t.rankList->mPlayerNameTextList), c.names);
        const auto scores = Column(t.rankList->mPlayerScoreTextList);
        const auto kills = Column(t.rankList->mPlayerKillTextList);
        // The score is shown with its fraction, while the collected pay cuts it off.
        EXPECT_EQ(scores[static_cast<std::size_t>(c.playerRow)], "12.5");
        // The row is looked up by name in the expected order, since Other1 stands elsewhere in
        // each case.
        const auto other1 = std::find(c.names.begin(), c.names.end(), "Other1") - c.names.begin();
        EXPECT_EQ(kills[static_cast<std::size_t>(other1)], "3");
    }
}

TEST(TrackFinish, ARankListShortOfRowsFillsTheRowsItHas) {
    // Four cars for two rows: the surplus must be logged once and left out, without writing past
    // the last row.
    TrackRaceScene t({.opponents = {0, 0, 0}, .rankRows = 2});
    engine::LogCapture log;
    t.finish->GetCurrentCarRank();
    t.finish->ShowLastRank();
    EXPECT_EQ(Column(t.rankList->mPlayerNameTextList).size(), 2u);
    EXPECT_EQ(log.count("ShowLastRank: the rank list has 2 rows for 4 cars"), 1);
}
