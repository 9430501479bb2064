// Waypoint movers: timing of the waypoints at a speed, speed changes, pauses, jumps, resets,
// moving to the path first, events and the loop types.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/paths/WaypointMover.h"
#include "support/Scenario.h"

using engine::GameObject;
using engine::Vec3;
using engine::WaypointLoop;
using engine::WaypointMover;
using engine::WaypointPath;

namespace {

// A car riding a waypoint path, with a journal of its events by frame.
struct Track {
    Scenario s;
    WaypointPath* path = nullptr;
    WaypointMover* mover = nullptr;
    // Counted up before the world steps, so an event raised during the first frame is logged as
    // frame 1.
    int frame = 0;
    std::vector<std::pair<int, int>> reached;  // (frame, waypoint index)
    std::vector<int> ends;                     // frames

    // Puts the waypoint objects under one root and hands them to the path in list order, so a
    // waypoint's index is its place in the list. The mover has its speed but is not started: a
    // test sets its options first, then calls startMove().
    explicit Track(const std::vector<Vec3>& waypoints, float speed = 6.0f) {
        GameObject* root = s.object("path");
        std::vector<engine::Ref<GameObject>> objects;
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            GameObject* w = s.object("waypoint" + std::to_string(i), &root->transform());
            w->transform().setPosition(waypoints[i]);
            objects.emplace_back(w);
        }
        path = root->addComponent<WaypointPath>(objects);
        mover = s.object("car")->addComponent<WaypointMover>(path);
        mover->setSpeed(speed);
        // Both handlers capture this, so a Track has to stay where it was constructed; a copy
        // would still log into the original.
        mover->onWaypointReached = [this](int i) { reached.emplace_back(frame, i); };
        mover->onPathEnd = [this] { ends.push_back(frame); };
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            s.frames(1);
        }
    }
    Vec3 position() const { return mover->transform().position(); }
    std::vector<int> reachedIndices() const {
        std::vector<int> out;
        for (auto [f, i] : reached)
            out.push_back(i);
        return out;
    }
};

// Straight along +z; the odd 0.05 keeps each arrival clear of a frame boundary at 0.1 m a frame.
const std::vector<Vec3> kRoad = {{0, 0, 0}, {0, 0, 10.05f}, {0, 0, 25.05f}, {0, 0, 45.05f}};

}  // namespace

TEST(WaypointMover, ReachesEachWaypointWhenItsDistanceIsCovered) {
    Track t(kRoad);  // 6 m/s at 60 frames a second: 0.1 m a frame
    t.frames(10);
    EXPECT_EQ(t.position(), Vec3()) << "nothing moves before startMove";

    t.mover->startMove();
    t.frames(50);
    EXPECT_NEAR(t.position().z, 5.0f, 1e-3f);
    EXPECT_EQ(t.mover->currentWaypoint(), 0);
    t.frames(500);
    // Ten idle frames come first. 10.05 m at 0.1 m a frame takes 100.5 frames, so waypoint 1 is
    // reached in moving frame 101, which is frame 111. 25.05 m and 45.05 m give 251 and 451 in the
    // same way.
    EXPECT_EQ(t.reached, (std::vector<std::pair<int, int>>{{111, 1}, {261, 2}, {461, 3}}));
    EXPECT_EQ(t.ends, std::vector<int>{461});
    EXPECT_FALSE(t.mover->isMoving());
    // Moving frame 451 would carry the car to 45.1 m, so the exact comparison demands that it is
    // set on the last waypoint.
    EXPECT_EQ(t.position(), kRoad[3]);
}

TEST(WaypointMover, FastMoverReportsEveryWaypointPassedWithinAFrameOnce) {
    Track t({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}, 600.0f);  // 10 m a frame
    t.mover->startMove();
    t.frames(3);
    EXPECT_EQ(t.reached, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(t.ends, std::vector<int>{1});
}

TEST(WaypointMover, SpeedChangedWhileMovingTakesEffectAtOnce) {
    Track t(kRoad);
    t.mover->startMove();
    t.frames(60);
    t.mover->setSpeed(12.0f);
    t.frames(30);
    EXPECT_NEAR(t.position().z, 12.0f, 1e-3f);
}

TEST(WaypointMover, PauseHoldsTheMoverThenItResumesByItself) {
    Track t(kRoad);
    t.mover->startMove();
    t.frames(60);
    t.mover->pause(0.5f);
    // Half a second is 30 frames, so after 29 the pause must still hold. The next 31 use up its
    // last frame and leave 30 moving ones: 6 + 30 * 0.1 = 9 m. Resuming a frame early or late
    // would miss by 0.1 m, ten times the tolerance.
    t.frames(29);
    EXPECT_TRUE(t.mover->isPaused());
    EXPECT_NEAR(t.position().z, 6.0f, 1e-3f);
    t.frames(31);
    EXPECT_FALSE(t.mover->isPaused());
    EXPECT_NEAR(t.position().z, 9.0f, 0.01f);

    t.mover->pause();  // until resumed
    t.frames(120);
    EXPECT_NEAR(t.position().z, 9.0f, 0.01f);
    t.mover->resume();
    t.frames(10);
    EXPECT_NEAR(t.position().z, 10.0f, 0.01f);
}

TEST(WaypointMover, GoToWaypointTeleportsAndMovesOnEvenFromAPause) {
    Track t(kRoad);
    t.mover->startMove();
    t.frames(30);
    t.mover->pause();  // a knocked-out car
    // The pause has no time limit and nothing calls resume(), so the jump itself has to end it.
    t.mover->goToWaypoint(2);
    EXPECT_EQ(t.position(), kRoad[2]);
    EXPECT_EQ(t.mover->currentWaypoint(), 2);
    EXPECT_TRUE(t.mover->isMoving());
    t.frames(10);
    EXPECT_NEAR(t.position().z, 26.05f, 1e-3f);
    EXPECT_TRUE(t.reached.empty()) << "a teleport reports no arrival";

    engine::LogCapture log;
    t.mover->goToWaypoint(-10);
    EXPECT_EQ(t.position(), kRoad[0]);
    EXPECT_EQ(log.count("waypoint -10 is outside its path of 4, using 0"), 1);
    t.mover->goToWaypoint(40);  // past the end of a Once path: it ends there
    EXPECT_EQ(t.position(), kRoad[3]);
    EXPECT_FALSE(t.mover->isMoving());
    // No frame runs after the jump, so the end event has to come from within goToWaypoint().
    EXPECT_EQ(t.ends.size(), 1u);
}

TEST(WaypointMover, NearestWaypointKeepsAnIndexOnThePathWithoutAWarning) {
    Track t(kRoad);
    engine::LogCapture log;
    struct Case {
        int index, nearest;
    };
    for (Case c : {Case{-10, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{40, 3}})
        EXPECT_EQ(t.mover->nearestWaypoint(c.index), c.nearest) << c.index;
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(t.s.object("lone")->addComponent<WaypointMover>()->nearestWaypoint(5), -1)
        << "no path, no waypoint";

    EXPECT_NEAR(t.path->length(), 45.05f, 1e-4f);
    EXPECT_NEAR(t.path->distanceTo(2), 25.05f, 1e-4f);
    EXPECT_EQ(t.path->distanceTo(0), 0.0f);
    EXPECT_NEAR(t.path->distanceTo(99), 45.05f, 1e-4f) << "past the end: the whole path";
    EXPECT_EQ(t.s.object("empty")->addComponent<WaypointPath>()->length(), 0.0f);

    t.path->transform().setPosition({5, 5, 5});
    EXPECT_NEAR(t.path->length(), 45.05f, 1e-4f) << "moved as a whole, the same length";
    // The root's shift left waypoint 2 at z 30.05, so this stretches the last leg from 20 m to 25
    // m and the path to 25.05 + 25 = 50.05 m.
    t.path->waypoint(3)->transform().setPosition({5, 5, 55.05f});
    t.path->remeasure();
    EXPECT_NEAR(t.path->length(), 50.05f, 1e-4f) << "remeasured after a waypoint moved";
}

TEST(WaypointMover, ResetToStartStopsOnTheStartWaypointAndStartBeginsThere) {
    Track t(kRoad);
    t.mover->setStartWaypoint(1);
    t.mover->startMove();
    EXPECT_EQ(t.position(), kRoad[1]);
    t.frames(200);
    // 200 frames add 20 m to the start at 10.05 m, which is between waypoints 2 and 3. The reset
    // below proves nothing unless the car has left its start waypoint.
    ASSERT_EQ(t.mover->currentWaypoint(), 2);

    t.mover->resetToStart();
    EXPECT_EQ(t.position(), kRoad[1]);
    EXPECT_EQ(t.mover->currentWaypoint(), 1);
    EXPECT_FALSE(t.mover->isMoving());
    t.frames(30);
    EXPECT_EQ(t.position(), kRoad[1]);

    t.mover->stop();
    t.mover->startMove();
    t.frames(10);
    EXPECT_NEAR(t.position().z, 11.05f, 1e-3f);
}

TEST(WaypointMover, MoveToPathFirstTravelsFromWhereItStands) {
    Track t(kRoad);
    t.mover->transform().setPosition({0, 0, -6.0f});
    t.mover->setStartWaypoint(1);
    t.mover->setMoveToPath(true);
    t.mover->startMove();
    EXPECT_EQ(t.mover->currentWaypoint(), 1);
    t.frames(60);
    EXPECT_NEAR(t.position().z, 0.0f, 1e-3f);
    t.frames(110);
    // The approach passes waypoint 0 at z 0 without reporting it. Its 16.05 m take 161 of the 170
    // frames, and the rest carries on along the path to -6 + 17 = 11 m.
    EXPECT_EQ(t.reachedIndices(), std::vector<int>{1});
    EXPECT_NEAR(t.position().z, 11.0f, 0.01f);
}

TEST(WaypointMover, LoopTypesDecideWhatFollowsTheLastWaypoint) {
    struct Case {
        WaypointLoop loop;
        std::vector<int> reached;
        int ends;
        Vec3 forward;  // heading after the run
    };
    // 1 m a frame over 65 frames: waypoints 10 m apart, the loop's closing leg 20 m.
    const Case cases[] = {
        {WaypointLoop::Once, {1, 2}, 1, Vec3::forward()},
        {WaypointLoop::Loop, {1, 2, 0, 1, 2}, 2, Vec3::back()},
        {WaypointLoop::PingPong, {1, 2, 1, 0, 1, 2}, 3, Vec3::back()},
    };
    // Loop arrives after 10, 20, 40, 50 and 60 m and reports an end at the last waypoint, at 20
    // and 60. PingPong reports one at either turn, at 20, 40 and 60. Stopping at 65 m leaves both
    // 5 m into a leg back, well clear of an arrival that rounding could shift by a frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        Track t({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 60.0f);
        t.mover->setLoopType(c.loop);
        t.mover->setOrientToPath(true);
        t.mover->startMove();
        t.frames(65);
        EXPECT_EQ(t.reachedIndices(), c.reached);
        EXPECT_EQ(static_cast<int>(t.ends.size()), c.ends);
        Vec3 forward = t.mover->transform().forward();
        EXPECT_NEAR(Vec3::distance(forward, c.forward), 0.0f, 1e-4f);
    }
}

TEST(WaypointMover, AHandlerThatRedirectsTheMoverTakesOver) {
    Track t(kRoad, 6000.0f);  // 100 m a frame
    t.mover->onWaypointReached = [&](int i) {
        t.reached.emplace_back(t.frame, i);
        // The first arrival at 2 finds two entries and jumps; the second finds four and lets the
        // car run on to waypoint 3.
        if (i == 2 && t.reached.size() < 3) t.mover->goToWaypoint(0);
    };
    t.mover->startMove();
    t.frames(1);
    EXPECT_EQ(t.reachedIndices(), (std::vector<int>{1, 2}));
    // What is left of the frame's 100 m is dropped after the jump; spending it would carry the car
    // off waypoint 0 again.
    EXPECT_EQ(t.position(), kRoad[0]);
    t.frames(1);
    EXPECT_EQ(t.reachedIndices(), (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(WaypointMover, WithoutWaypointsItWarnsAndStaysPut) {
    Scenario s;
    auto* mover = s.object("car")->addComponent<WaypointMover>();
    engine::LogCapture log;
    mover->startMove();
    s.frames(5);
    // A count of exactly 1 also rules out a warning repeated in the five frames.
    EXPECT_EQ(log.count("waypoint mover on 'car' has no waypoints to start on"), 1);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(mover->transform().position(), Vec3());
}
