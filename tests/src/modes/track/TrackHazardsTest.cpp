// The track's hazards and boosts: when the spawner spawns and where its cars and obstacles go,
// the boost and slow-down pads, and the ground keeper's height and pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/GroundHeightField.h"
#include "modes/track/TrackTriggerSpeedDown.h"
#include "modes/track/TrackTriggerSpeedUp.h"
#include "tests/src/modes/track/TrackRaceScene.h"

using engine::Vec3;

// Runs 200 seconds at 60 frames each. After a gap of 4 s a spawn has odds of about one in twenty
// per frame, so spawns come some 4.3 s apart and about 46 are expected.
TEST(TrackHazards, SpawnsComeAtLeastFourSecondsApartAtAboutOneInTwentyFrames) {
    TrackLayout layout;
    layout.playerWaypoints = 400;  // long enough for the whole run
    layout.finishZ = 10000.0f;
    TrackRaceScene t(layout);
    // At 5 m/s the player covers no more than 1000 m, far short of the finish at 10000, so the
    // race does not end during the count.
    t.player->mSpeed = 5.0f;
    t.Start();
    std::vector<float> spawns;
    for (int frame = 0; frame < 60 * 200; ++frame) {
        const float last = t.spawner->mLastSmallCarTime;
        t.scene.frames(1);
        // Stepping one frame at a time catches each spawn as a change of the spawner's last time.
        if (t.spawner->mLastSmallCarTime != last) spawns.push_back(t.spawner->mLastSmallCarTime);
    }
    ASSERT_GT(spawns.size(), 20u);
    EXPECT_GT(spawns[0], 4.0f) << "none in the first four seconds";
    double waited = 0.0;  // beyond the gap, seconds
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        EXPECT_GT(spawns[i] - spawns[i - 1], 4.0f);
        // Takes off the fixed gap and leaves only the random part of the wait.
        waited += spawns[i] - spawns[i - 1] - 4.0;
    }
    // Seconds times 60 gives frames. The mean should be near 20, and the limits of 10 and 40 leave
    // room for chance.
    const double frames = waited / static_cast<double>(spawns.size() - 1) * 60.0;
    EXPECT_GT(frames, 10.0) << "about twenty frames after the gap on average";
    EXPECT_LT(frames, 40.0);
    EXPECT_EQ(t.spawner->mSmallCarList.size(), spawns.size());
    // Each spawn makes one car and one obstacle, so both lists grow together.
    EXPECT_EQ(t.spawner->mSmallThingList.size(), spawns.size());

    // Stopped with the race.
    t.home->mIsGameStart = false;
    // Ten seconds would be time for about two more spawns if the spawner were still running.
    t.scene.seconds(10.0f);
    EXPECT_EQ(t.spawner->mSmallCarList.size(), spawns.size());
}

TEST(TrackHazards, TrafficGoesTenWaypointsAheadPerPlayerWaypointAndObstaclesFourAhead) {
    struct Case {
        int playerWaypoint;
        int trafficWaypoint;  // of 201
        int thingWaypoint;    // of the player's 21
    };
    // Both go four of the player's waypoints ahead, and one of these is ten on the traffic path:
    // from 3 that is 7 and 70. From 17 it would be 21 and 210, past the ends, so both stop at the
    // last ones, 20 and 200.
    for (Case c : {Case{3, 70, 7}, Case{17, 200, 20}, Case{20, 200, 20}}) {
        TrackRaceScene t;
        t.Start();
        t.player->mTrackPath->goToWaypoint(c.playerWaypoint);
        // The player is held on its waypoint, because the spawn points are worked out from it.
        t.player->mTrackPath->stop();
        // Called directly, which skips the gap and the odds of the timed spawning.
        t.spawner->createSmallCar();
        t.spawner->createSmallThing();
        TrackNormalCar& car = *t.spawner->mSmallCarList.front();
        EXPECT_GE(car.mXOffset, -5.0f);
        EXPECT_LE(car.mXOffset, 5.0f);
        // The sideways offset sits on the body alone, so the mover above it stays on the path.
        EXPECT_EQ(car.mRigidbody->transform().localPosition(), (Vec3{car.mXOffset, 0, 0}));
        EXPECT_TRUE(car.mTrackPath->isMoving());
        t.scene.seconds(0.25f);
        EXPECT_EQ(car.mTrackPath->currentWaypoint(), c.trafficWaypoint) << c.playerWaypoint;

        const Vec3 thing = t.spawner->mSmallThingList.front()->transform().position();
        const Vec3 waypoint = t.playerPath->position(c.thingWaypoint);
        // An obstacle is scattered up to 5 m along both ground axes, but its height is exactly the
        // waypoint's.
        EXPECT_LE(std::fabs(thing.x - waypoint.x), 5.0f);
        EXPECT_LE(std::fabs(thing.z - waypoint.z), 5.0f);
        EXPECT_EQ(thing.y, waypoint.y);

        t.spawner->ResetSmallCar();
        t.scene.frames(1);
        EXPECT_TRUE(t.spawner->mSmallCarList.empty());
        EXPECT_EQ(t.spawner->mSmallThingList.size(), 1u) << "obstacles stay";
        // Back to zero, so the time of the last race's final spawn does not carry over.
        EXPECT_EQ(t.spawner->mLastSmallCarTime, 0.0f);
    }
}

namespace {
template <class Pad>
Pad* PlacePad(float z) {
    // 12 m wide, so the pad spans the whole steering band from -5 to 5 and cannot be missed, but
    // only 1 m deep along the track.
    return TrackRaceScene::Box("Pad", "Trigger", {0, 0.5f, z}, {12, 2, 1}, true)
        ->addComponent<Pad>();
}
}  // namespace

TEST(TrackHazards, ASlowDownPadThenABoostPadShapeThePlayersSpeedFactor) {
    TrackRaceScene t;
    auto* down = PlacePad<TrackTriggerSpeedDown>(20);
    auto* up = PlacePad<TrackTriggerSpeedUp>(60);
    t.Start();
    // At 20 m/s the car's nose reaches the slow-down pad at about 0.9 s.
    float lowest = 1.0f;
    // Runs until the car is 10 m past the slow-down pad. The first condition keeps the loop going
    // while the mover is not moving yet.
    while (!t.player->mTrackPath->isMoving() || t.player->transform().position().z < 30.0f) {
        t.scene.frames(1);
        // The lowest factor is tracked frame by frame, so a dip below 0.5 that recovers would
        // still be caught.
        lowest = std::min(lowest, t.player->mSpeedFact);
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 0.5f) << "nothing brings it back up by itself";
    // On to the boost pad at 10 m/s.
    while (up->gameObject().activeSelf())
        t.scene.frames(1);
    t.scene.seconds(0.35f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.5f);
    // 5.15 s after the pad was spent, just before the boost's hold runs out.
    t.scene.seconds(4.8f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.5f);
    // Starts above every factor reached here, so the first frame already replaces it.
    float dip = 2.0f;
    // Half a second covers the drop to the factor from before the boost and the climb to 1 that
    // follows.
    for (int frame = 0; frame < 30; ++frame) {
        t.scene.frames(1);
        dip = std::min(dip, t.player->mSpeedFact);
    }
    EXPECT_NEAR(dip, 0.5f, 0.06f) << "back down to the slowed factor first, then up";
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.0f);

    // Through both pads again: the slow-down works every time, the spent boost does nothing.
    t.player->mTrackPath->goToWaypoint(0);
    // Two seconds take the car past the slow-down pad at 20 m but not as far as the boost pad at
    // 60 m.
    t.scene.seconds(2.0f);
    EXPECT_TRUE(down->gameObject().activeSelf());
    EXPECT_FALSE(up->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 0.5f);
    // At 10 m/s this carries the car past the place of the boost pad; the factor stays at 0.5
    // because that pad is no longer active.
    t.scene.seconds(10.0f);
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 0.5f);
}

TEST(TrackHazards, PadsIgnoreEverythingButThePlayer) {
    TrackRaceScene t;
    // Behind the player's start, and the race is never started, so the player's own car cannot
    // reach it.
    auto* up = PlacePad<TrackTriggerSpeedUp>(-20);
    engine::GameObject* traffic =
        TrackRaceScene::Box("Traffic", "NormalCar", {0, 0.5f, -15}, {2, 1, 2}, false);
    // Frozen on every axis, so the box stays wherever the test puts it.
    traffic->addComponent<engine::RigidBody>()->setConstraints(engine::FreezeAll);
    t.scene.frames(2);
    traffic->transform().setPosition({0, 0.5f, -20});
    t.scene.frames(3);
    EXPECT_TRUE(up->gameObject().activeSelf());
    // A "Player" collider on no player's car spends the pad for nothing.
    traffic->setTag("Player");
    // Moved out and back in, so that it enters the pad afresh under its new tag.
    traffic->transform().setPosition({0, 0.5f, -15});
    t.scene.frames(3);
    traffic->transform().setPosition({0, 0.5f, -20});
    t.scene.frames(3);
    EXPECT_FALSE(up->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.player->mSpeedFact, 1.0f);
}

// The ground is built by hand from two level patches, one under each probe. The car must take its
// height from the mean of both, its pitch from their difference, and keep its heading.
TEST(TrackHazards, TheGroundKeeperSetsHeightAndPitchFromTheTwoProbes) {
    struct Case {
        float frontGround, rearGround;  // heights of the ground tops under the probes
        float pitch;                    // degrees, nose up positive
        bool placed;
    };
    // The probes stand sqrt(3) m apart: a 1 m rise between them is a 30 degree slope.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.0f, true},
        {1.0f, 0.0f, 30.000006f, true},
        {0.0f, 1.0f, -30.000006f, true},
        {-9.0f, 0.0f, 0.0f, false},  // no ground within 5 m of the front probe
    };
    const float half = std::sqrt(3.0f) * 0.5f;
    for (const Case& c : cases) {
        Scenario s;
        // Two level patches of ground, 4 m across and 1.5 m long, under the front and rear
        // probes.
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        auto ground = [&](float top, float z) {
            // Taken before the corners are added, so it is the index of the first; the two
            // triangles share the diagonal from a to a + 2.
            const int a = static_cast<int>(vertices.size());
            for (Vec3 corner :
                 {Vec3{-2, 0, -0.75f}, Vec3{-2, 0, 0.75f}, Vec3{2, 0, 0.75f}, Vec3{2, 0, -0.75f}})
                vertices.push_back(corner + Vec3{0, top, z});
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
        };
        // Centred at 1.2 and -1.2 and 1.5 m long, the patches cover 0.45 to 1.95 m on either side.
        // The probes at 0.866 m each have one patch below them, and neither patch reaches under
        // both.
        ground(c.frontGround, 1.2f);
        ground(c.rearGround, -1.2f);
        engine::GameObject* car = s.object("Car");
        car->transform().setPosition({0, 2.0f, 0});
        // Pitch and roll start off wrong, so the test sees the pitch replaced and the roll of 5
        // removed, while the heading of 90 must stay.
        car->transform().setEulerAngles({10, 90, 5});
        auto* keeper = s.object("Keeper")->addComponent<TrackRotationDetector>();
        keeper->mCar = car;
        keeper->mGround = std::make_shared<const engine::GroundHeightField>(vertices, triangles);
        keeper->mFrontFront = s.object("Front");
        keeper->mFrontFront->transform().setPosition({0, 2.0f, half});
        keeper->mFrontBack = s.object("Back");
        keeper->mFrontBack->transform().setPosition({0, 2.0f, -half});
        s.frames(2);
        const engine::Quat rotation = car->transform().rotation();
        // One probe without ground is enough to leave the car alone: neither its position nor its
        // starting angles may change.
        if (!c.placed) {
            EXPECT_EQ(car->transform().position(), (Vec3{0, 2.0f, 0}));
            EXPECT_LT(engine::Quat::angle(rotation, engine::Quat::euler({10, 90, 5})), 1e-3f);
            continue;
        }
        // The mean of both heights plus 5 cm: with 1 and 0 that is 0.55.
        EXPECT_NEAR(car->transform().position().y, (c.frontGround + c.rearGround) * 0.5f + 0.05f,
                    1e-4f);
        // A nose-up pitch is a negative turn about x, so the expected 30 degrees appear as -30.
        EXPECT_LT(engine::Quat::angle(rotation, engine::Quat::euler({-c.pitch, 90, 0})), 0.01f)
            << c.frontGround << " " << c.rearGround;
        EXPECT_NEAR(TrackRotationDetector::Pitch(c.frontGround, c.rearGround, 2.0f), c.pitch,
                    1e-4f);
    }
}
