// The track race's manager and player's car: the start, the reset, the sideways glide within the
// band, the speed-up curve, and the race as the interface steers, pays and resets it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/paths/WaypointMover.h"
#include "race/CurrentRace.h"
#include "tests/src/modes/track/TrackRaceScene.h"

using engine::Vec3;

TEST(TrackCars, StartRunsEveryCarAndTheSpawnersClock) {
    TrackRaceScene t;
    // Set before the start so that the start has to take it into account: the base speed of 20
    // times 0.5 gives 10.
    t.player->mSpeedFact = 0.5f;
    // Moves the clock away from zero as well, so the spawner's time compared below cannot match
    // just by being left at its default.
    t.scene.seconds(2.0f);
    for (TrackPlayerOther* other : t.others)
        EXPECT_FALSE(other->mTrackPath->isMoving()) << "nothing moves before the start";

    t.Start();
    EXPECT_FLOAT_EQ(t.player->mTrackPath->speed(), 10.0f) << "base speed times the factor";
    EXPECT_TRUE(t.player->mTrackPath->isMoving());
    for (TrackPlayerOther* other : t.others) {
        EXPECT_TRUE(other->mTrackPath->isMoving());
        EXPECT_FLOAT_EQ(other->mCurrentSpeed, 10.0f);
    }
    // No frame runs between the start and this line, so the spawner's clock must equal the current
    // time exactly.
    EXPECT_FLOAT_EQ(t.spawner->mWholeTime, static_cast<float>(engine::Time::time()));
    ASSERT_NE(CurrentRace::Get(), nullptr);
    // The player and two opponents; the player has index 0.
    EXPECT_EQ(CurrentRace::Get()->CarCount(), 3) << "the track race is the current race";
}

// Calls the manager's own reset, which keeps the kill counts. The race's ResetGame, tested further
// down, clears the player's.
TEST(TrackCars, ResetPutsCarsBackButKeepsKillsAndOpensTheFinish) {
    TrackRaceScene t;
    // Read before the start, because these are the positions the reset has to restore.
    const Vec3 playerStart = t.player->transform().position();
    const Vec3 otherStart = t.others[0]->transform().position();
    t.Start();
    t.scene.seconds(3.0f);
    t.player->mPlayerKillNumber = 2;
    t.others[0]->mOtherCarKillNumber = 1;
    // Stands for a race that has ended; if the reset left it set, the next race could not be
    // finished.
    t.finish->mIsFinish = true;

    t.manager->GameReset();
    EXPECT_EQ(t.player->transform().position(), playerStart);
    EXPECT_NEAR(t.player->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(t.others[0]->transform().position(), otherStart);
    // The opponents go back to waypoint 20 of their own path, while the player's path begins at 0.
    EXPECT_EQ(t.others[0]->mTrackPath->currentWaypoint(), 20);
    EXPECT_FALSE(t.others[0]->mTrackPath->isMoving());
    EXPECT_EQ(t.player->mPlayerKillNumber, 2);
    EXPECT_EQ(t.others[0]->mOtherCarKillNumber, 1);
    EXPECT_FALSE(t.finish->mIsFinish) << "a second race must be able to finish";
}

TEST(TrackCars, PlayerGlidesTowardTheTargetAtItsSideSpeedOnlyWhileTheRaceRuns) {
    TrackRaceScene t;
    // Steering moves the body inside the car and not the car itself, which follows its path. So
    // the offset is set and read in local coordinates.
    engine::Transform& body = t.Body(*t.player)->transform();
    body.setLocalPosition({3, 0, 0});
    t.scene.seconds(0.5f);
    EXPECT_EQ(t.BodyX(*t.player), 3.0f) << "no steering before the race runs";

    t.Start();
    t.scene.frames(6);  // 10 m/s for 0.1 s
    EXPECT_NEAR(t.BodyX(*t.player), 2.0f, 1e-3f);
    // toX holds the position reached so far and not the target: 3 minus 10 times 0.1 is 2, the
    // same as the body's x.
    EXPECT_NEAR(t.player->toX, 2.0f, 1e-3f);
    t.scene.seconds(0.5f);
    // Two metres are left, which take 0.2 s. The comparison is exact, so the last step has to land
    // on the target and not pass it.
    EXPECT_EQ(t.BodyX(*t.player), 0.0f) << "it stops on the target, without overshoot";

    // The interface's steering goes through the current race, which keeps it in the band.
    CurrentRace& race = *CurrentRace::Get();
    struct Case {
        float asked, target;
    };
    // A request inside the band is kept, one beyond it goes to the nearer edge. NaN ends at the
    // left edge, so it never reaches the car's position.
    for (Case c : {Case{-2.5f, -2.5f}, Case{9.0f, 5.0f}, Case{-40.0f, -5.0f}, Case{NAN, -5.0f}}) {
        race.SetSteeringTarget(c.asked);
        EXPECT_EQ(race.SteeringTarget(), c.target) << c.asked;
        // The longest move here is from 5 to -5, 10 m or one second at the side speed, so 1.5 s is
        // enough for each case.
        t.scene.seconds(1.5f);
        EXPECT_EQ(t.BodyX(*t.player), c.target) << c.asked;
    }
}

// The curve has three parts: a short rise to the asked factor, the hold, and a way back that
// restarts at the factor of the call and climbs to 1. With 0.5 it goes 0.5, 1.5, 0.5, 1.
TEST(TrackCars, SpeedUpRisesHoldsAndComesBackFromTheFactorOfTheCall) {
    struct Case {
        float f0;
        float atTop, afterDrop, atEnd;  // at 0.35 s, at 2.32 s, at 2.72 s (hold of 2 s)
    };
    for (Case c : {Case{1.0f, 1.5f, 1.0f, 1.0f}, Case{0.5f, 1.5f, 0.5f, 1.0f}}) {
        TrackRaceScene t;
        t.player->mSpeedFact = c.f0;
        t.player->SpeedUp(1.5f, 2.0f);
        // In the middle of the rise, so the factor has to lie strictly between both ends; a jump
        // straight to 1.5 would fail.
        t.scene.seconds(0.15f);
        EXPECT_GT(t.player->mSpeedFact, c.f0);
        EXPECT_LT(t.player->mSpeedFact, 1.5f);
        t.scene.seconds(0.2f);
        EXPECT_FLOAT_EQ(t.player->mSpeedFact, c.atTop);
        EXPECT_FLOAT_EQ(t.player->mTrackPath->speed(), 20.0f * c.atTop) << "the mover follows";
        t.scene.seconds(1.97f);
        // The climb back to 1 has only just begun here, hence the wide tolerance: from 0.5
        // anything between 0.35 and 0.65 passes, but neither 1.5 nor 1 does.
        EXPECT_NEAR(t.player->mSpeedFact, c.afterDrop, 0.15f) << "the way back starts from f0";
        t.scene.seconds(0.4f);
        EXPECT_FLOAT_EQ(t.player->mSpeedFact, c.atEnd);
    }
}

TEST(TrackCars, ASecondSpeedUpReplacesTheFirstFromTheFactorReached) {
    TrackRaceScene t;
    // Asks for 2 and a hold of 5 s, so it would still be at work through the whole test if the
    // second call did not replace it.
    t.player->SpeedUp(2.0f, 5.0f);
    t.scene.seconds(0.15f);
    // Somewhere between 1 and 2, as the first rise is cut short. The second call takes this as its
    // own starting factor.
    const float reached = t.player->mSpeedFact;
    t.player->SpeedUp(1.5f, 1.0f);
    t.scene.seconds(0.4f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.5f) << "the first one no longer pulls toward 2";
    t.scene.seconds(0.92f);
    // The second call's top is 1.5, so a value above 1.55 can only come from a way back that
    // starts at the factor reached.
    EXPECT_GT(t.player->mSpeedFact, 1.55f) << "back from " << reached << ", not from 1.5";
    t.scene.seconds(0.4f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.0f);
}

// The race display shows the player's place as the race ranks the cars, and none once the race
// is reset; the opponents carry no plate.
TEST(TrackCars, ThePlayersPlaceGoesToTheRaceDisplay) {
    TrackRaceScene t;
    t.Start();
    t.scene.seconds(1.0f);
    CurrentRace& race = *CurrentRace::Get();
    // Starts at -1 so that a ranking which leaves out the player is noticed.
    int playerRank = -1;
    // The ranks count from 0 and car 0 is the player. Each car's place is handed to the display,
    // yet only the player's is kept there.
    race.RankCars([&](int rank, int car) {
        race.ShowCarRank(car, rank, "place " + std::to_string(rank + 1));
        if (car == 0) playerRank = rank;
    });
    ASSERT_GE(playerRank, 0);
    ASSERT_NE(race.CarRankText(0), nullptr);
    EXPECT_EQ(*race.CarRankText(0), "place " + std::to_string(playerRank + 1));
    EXPECT_EQ(race.CarRankText(1), nullptr);

    // The running flag is cleared before the race is reset, the same order as in the reset test
    // below.
    t.home->mIsGameStart = false;
    race.ResetGame();
    EXPECT_EQ(race.CarRankText(0), nullptr) << "no place before the next start";
}

TEST(TrackCars, TheRaceResetClearsWhatTheLastRaceLeftAndCollectPaysRewardAndScore) {
    TrackRaceScene t;
    t.Start();
    t.scene.seconds(1.0f);
    t.player->mPlayerKillNumber = 3;
    t.player->SpeedUp(1.5f, 5.0f);
    t.spawner->createSmallCar();
    // Places count from 0, so 1 is the second place: 200 plus 50.7 cut down to 50 gives 250, where
    // rounding would give 251.
    t.finish->mPlayerLastIndex = 1;
    t.player->mPlayerScore = 50.7f;
    CurrentRace& race = *CurrentRace::Get();
    EXPECT_EQ(race.CollectGain(), 250) << "200 for the second place and the score, truncated";
    // There is no reward for index 7, so it adds nothing and the score alone is paid.
    t.finish->mPlayerLastIndex = 7;
    EXPECT_EQ(race.CollectGain(), 50) << "a rank without a reward pays the score";

    int resets = 0;
    // Counts the calls, because the reset must report itself exactly once.
    t.manager->mOnResetGame = [&] { ++resets; };
    t.home->mIsGameStart = false;
    race.ResetGame();
    // The spawned car is given two frames to go before the lists and movers are read.
    t.scene.frames(2);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(t.player->mTrackPath->isMoving()) << "back to start stops the player too";
    EXPECT_EQ(t.player->mTrackPath->currentWaypoint(), 0);
    EXPECT_EQ(t.player->transform().position(), Vec3());
    // Here the kills do go, unlike with the manager's GameReset on its own.
    EXPECT_EQ(t.player->mPlayerKillNumber, 0);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.0f);
    EXPECT_TRUE(t.spawner->mSmallCarList.empty());
    t.scene.seconds(6.0f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.0f) << "the old speed-up is gone";
}
