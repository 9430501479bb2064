// Lane choice on the straight test level: the player's steering and launch, the opponents'
// look-ahead and lane pick, and the police block.
#include <cmath>
#include <optional>

#include "PathRaceScene.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/Tweens.h"
#include "modes/path/PathSelectAI.h"
#include "modes/path/PathSelectPlayer.h"
#include "race/RaceLayers.h"

namespace {
using engine::Vec3;

// The given list replaces whatever opponents the layout starts with, so a call without one leaves
// the player alone on the path. In each entry x is the distance along the path and y the lane
// offset.
PathRaceLayout Layout(float playerDistance, std::vector<engine::Vec2> opponents = {}) {
    PathRaceLayout layout;
    layout.playerDistance = playerDistance;
    layout.opponents = std::move(opponents);
    return layout;
}

// Construction loads the level and normally runs the start too. The lane-pick tests pass false so
// that PickAPath runs at their own call, before the race has started.
struct Race : PathRaceScene {
    explicit Race(PathRaceLayout l, bool start = true) : PathRaceScene(std::move(l)) {
        Load();
        if (start) Start();
    }
    PathSelectPlayer& steering() const { return *player()->mPathSelectPlayer; }
    // The car's root stays on the line of the path; the sideways shift is the body's local y.
    float offset(const PathPlayer& car) const {
        return car.mCarTransform->transform().localPosition().y;
    }
    // A car outside the manager's list, placed on the path; it starts on the next frame.
    PathPlayer* Extra(const engine::Prefab& prefab, float distance, float offset) {
        // The manager hands its path to the cars in its list. This car is in no list, so the path
        // is set by hand, before the call that places the car on it.
        PathPlayer* car = Car(prefab, distance, offset, &manager->transform());
        car->mRacePath = manager->mNewPath;
        car->UpdateStartPositon();
        return car;
    }
    // Something on the cars' layer, in the way of the opponents' rays.
    static void Obstacle(float x, float z, float width) {
        engine::GameObject* o = Box("Obstacle", "Untagged", {x, 0.55f, z}, {width, 1, 0.5f}, false);
        o->setLayer(RaceLayers::kCar);
    }
};

// Angles above 180 wrap to negative ones, so a turn of 20 degrees to the other side reads -20 and
// not 340.
float HeadingOf(const PathPlayer& car) {
    const float y = car.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// One angle between two rotations avoids comparing Euler angles, where different triples can mean
// the same pose.
float DegreesFrom(engine::Quat a, Vec3 euler) {
    return engine::Quat::angle(a, engine::Quat::euler(euler));
}
}  // namespace

// The body aims at 1.5 times the target: 1.0 settles at 1.5 and -0.6 at -0.9. Each 1/60 s frame
// covers 20/60, a third, of what is left, so the first frame gives 0.5 and -0.3.
TEST(PlayerSteering, BodyFollowsTheTargetInsideTheFlyPointsOnly) {
    struct Case {
        float target;
        float afterOneFrame;
        float settled;
    };
    // 1.5 lies on the fly point: the body stays where it is and, near the start, nothing
    // launches either.
    for (const Case& c : {Case{1.0f, 0.5f, 1.5f}, Case{-0.6f, -0.3f, -0.9f}, Case{1.5f, 0, 0}}) {
        SCOPED_TRACE(c.target);
        Race race(Layout(10));
        race.steering().mMoveTargetX = c.target;
        race.scene.frames(1);
        EXPECT_NEAR(race.offset(*race.player()), c.afterOneFrame, 1e-4f) << "20 x dt of the way";
        race.scene.seconds(1.5f);
        EXPECT_NEAR(race.offset(*race.player()), c.settled, 1e-3f);
        EXPECT_FALSE(race.player()->mIsJumping);
    }
}

TEST(PlayerSteering, BodyLeansIntoALaneChangeAndStraightensAfter) {
    Race race(Layout(10));
    engine::Transform& body = race.player()->mCarTransform->transform();
    race.steering().mMoveTargetX = 1.0f;
    race.scene.frames(4);
    // After four frames about 0.3 of the 1.5 is still to go (1.5 x (2/3)^4), so the body is caught
    // in mid-change. Its upright pose is already rolled by 90 degrees, and the lean comes on top
    // of that.
    EXPECT_LT(DegreesFrom(body.localRotation(), {-10, 0, 90}), 1.5f);
    race.scene.seconds(1.5f);
    EXPECT_LT(DegreesFrom(body.localRotation(), {0, 0, 90}), 0.1f);
}

// A launch needs distance, a target past the edge and a quick step to it. The swipe of 0.6 is
// quick enough at 150 but not at 100, while the step of 0.2 from 1.4 to 1.6 crosses the same edge
// too slowly.
TEST(PlayerSteering, FastSwipePastTheEdgeLaunchesOnlyPastTheStart) {
    struct Case {
        float distance;
        float from;
        float to;
        bool launches;
    };
    for (const Case& c : {Case{100, 1.0f, 1.6f, false}, Case{150, 1.0f, 1.6f, true},
                          Case{150, -1.0f, -1.6f, true}, Case{150, 1.4f, 1.6f, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << ": " << c.from << " -> " << c.to);
        Race race(Layout(c.distance));
        // The first target gets a frame of its own, so the second one is seen as a swipe from it
        // and not as the starting position.
        race.steering().mMoveTargetX = c.from;
        race.scene.frames(1);
        race.steering().mMoveTargetX = c.to;
        race.scene.frames(1);
        EXPECT_EQ(race.player()->mIsJumping, c.launches);
        if (c.launches) {
            // The swipe's end becomes the zero point for the drag in flight, so the launch itself
            // adds no turn.
            EXPECT_FLOAT_EQ(race.steering().mFlyStartPositionX, c.to);
        }
    }
}

// The swipe happens before a launch is allowed and the target then stays put, so the launch has to
// remember the quick step until the distance is reached.
TEST(PlayerSteering, HeldSwipeLaunchesOnceTheCarIsPastTheStartZone) {
    Race race(Layout(115));
    race.steering().mMoveTargetX = 1.0f;
    race.scene.frames(1);
    race.steering().mMoveTargetX = 1.6f;
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return race.player()->mIsJumping; }, 60));
    EXPECT_GT(race.player()->mDistanceTravelled, PathSelectPlayer::kLaunchMinDistance);
    // A margin of 0.4 m is one frame of travel at 24 m/s, so a launch that came several frames
    // late would fail here.
    EXPECT_LT(race.player()->mDistanceTravelled, PathSelectPlayer::kLaunchMinDistance + 0.4f);
}

TEST(PlayerSteering, InFlightTheDragTurnsTheHeadingUntilTheFingerLifts) {
    Race race(Layout(150));
    PathPlayer* player = race.player();
    PathSelectPlayer& steering = race.steering();
    player->mJumpHeigh = 5;
    player->mGravitySpeed = 0;  // hovers, so no landing ends the flight
    player->StartFly();
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return player->mIsFlying; }, 60));

    steering.mFlyStartPositionX = 1.0f;
    steering.mFlyMoveTargetX = 1.4f;
    race.scene.frames(1);
    // The drag is 1.4 - 1.0 = 0.4 units, and 0.4 x 50 gives 20 degrees.
    EXPECT_NEAR(HeadingOf(*player), 20.0f, 0.01f) << "50 degrees per unit of drag";

    engine::ScriptedInput keys;
    keys.hold(engine::Key::D, engine::Time::frameCount() + 1);
    // With the finger up, a drag that would mean (0.6 - 1.0) x 50 = -20 degrees has no effect, nor
    // has the held key.
    steering.mIsButtonUp = true;
    steering.mFlyMoveTargetX = 0.6f;
    race.scene.frames(5);
    EXPECT_NEAR(HeadingOf(*player), 20.0f, 0.01f) << "neither the drag nor the keys turn it";

    steering.mIsButtonUp = false;
    race.scene.frames(1);
    const float keyTurn = player->mFlyRotSpeed * engine::HeadlessDriver::kDefaultFrameTime;
    // The drag sets the heading outright and does not add to the old 20 degrees. The key adds one
    // frame of turning, with nothing saved up from the five frames before.
    EXPECT_NEAR(HeadingOf(*player), -20.0f + keyTurn, 0.01f);
}

// The opponent stands at 60 in the middle, and boxes 3 m ahead of it close every lane but the open
// one. The empty case closes all six.
TEST(OpponentSteering, PicksTheOneFreeLaneOfSix) {
    const std::vector<float> lanes{-1.6f, -0.96f, -0.32f, 0.32f, 0.96f, 1.6f};
    std::vector<std::optional<float>> cases(lanes.begin(), lanes.end());
    cases.push_back(std::nullopt);  // every lane blocked
    for (const std::optional<float>& open : cases) {
        SCOPED_TRACE(open ? *open : 99.0f);
        Race race(Layout(10, {{60, 0}}), false);
        PathPlayer* opponent = race.opponent(0);
        for (float x : lanes) {
            if (!open || std::fabs(x - *open) > 0.01f) Race::Obstacle(x, 63, 0.2f);
        }
        race.scene.frames(1);
        auto* ai = opponent->getComponent<PathSelectAI>();
        const double picked = engine::Time::time();
        ai->PickAPath();
        // With no lane to go to, no move begins: the flag is clear straight after the call and the
        // car keeps its lane for the next second.
        if (!open) {
            EXPECT_FALSE(ai->mIsPickingPath);
            race.scene.seconds(1);
            EXPECT_FLOAT_EQ(race.offset(*opponent), 0.0f);
            continue;
        }
        // The farthest lane is 1.6 / 2 = 0.8 s away, well inside the 120 frames.
        ASSERT_TRUE(race.scene.driver.runUntil([&] { return !ai->mIsPickingPath; }, 120));
        EXPECT_NEAR(race.offset(*opponent), *open, 1e-3f);
        // mSpeedX 2 m/s: from the middle to 0.96 takes 0.48 s.
        EXPECT_NEAR(engine::Time::time() - picked, std::fabs(*open) / ai->mSpeedX, 0.02);
    }
}

TEST(OpponentSteering, AKilledLaneMoveLetsTheOpponentPickAgain) {
    Race race(Layout(10, {{60, 0}}), false);
    PathPlayer* opponent = race.opponent(0);
    auto* ai = opponent->getComponent<PathSelectAI>();
    ai->PickAPath();
    EXPECT_TRUE(ai->mIsPickingPath);
    race.scene.frames(2);
    // The lane move is a tween found by its name, which includes the car's name. The picking flag
    // has to clear when that tween is killed as well as when it arrives, or the opponent would
    // count as still moving.
    engine::Tweens::kill("MoveHorizontal" + opponent->mCarName);
    EXPECT_FALSE(ai->mIsPickingPath);
}

TEST(OpponentSteering, MovesOutOfTheWayOfWhatIsAhead) {
    Race race(Layout(10, {{80, 0}}));
    PathPlayer* opponent = race.opponent(0);
    Race::Obstacle(0, 150, 1.6f);
    ASSERT_TRUE(race.scene.driver.runUntil(
        [&] { return opponent->mCarTransform->transform().position().z > 170; }, 600));
    // The box reaches 0.8 to each side, so the lanes at 0.32 are blocked, and only 0.96 or 1.6
    // satisfies the bound.
    EXPECT_GE(std::fabs(race.offset(*opponent)), 0.9f);
    EXPECT_FALSE(opponent->mIsOutofControl);
}

// The police car starts at 1.5 while the player holds the middle. Ten metres ahead it slows to 20
// and drifts across; ten behind it drives at 25, and two ahead at 22, both without leaving their
// lane.
TEST(PoliceSteering, BlocksThePlayersLaneOnceAheadAndChasesFromBehind) {
    struct Case {
        float ahead;
        float speed;
        bool drifts;
    };
    for (const Case& c : {Case{10, 20, true}, Case{-10, 25, false}, Case{2, 22, false}}) {
        SCOPED_TRACE(c.ahead);
        Race race(Layout(200));
        PathPlayer* police = race.Extra(PathPoliceTemplate(), 200 + c.ahead, 1.5f);
        race.scene.frames(2);
        EXPECT_NEAR(police->mSpeed, c.speed, 0.05f);
        race.scene.seconds(0.5f);
        if (c.drifts) {
            EXPECT_LT(race.offset(*police), 1.0f) << "toward the player's lane";
        } else {
            EXPECT_FLOAT_EQ(race.offset(*police), 1.5f);
        }
    }
}
