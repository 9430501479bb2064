// A path car on the straight test level: where it stops, how it keeps up with the player, its
// speed changes, its launch and its crashes; the race camera rig and the car decorations.
#include <algorithm>
#include <cmath>

#include "PathRaceScene.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Ease.h"
#include "modes/path/PathCarTyreRotate.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathCrownRotation.h"
#include "modes/path/PathRaceRules.h"
#include "race/Cam_Follow.h"

namespace {
using engine::Vec3;

// Whether p lies inside the axis-aligned box of that centre and size.
bool InsideBox(Vec3 p, Vec3 centre, Vec3 size) {
    // Each half size is compared strictly, so a point exactly on a face counts as outside. With
    // the size {4, 6, 6} used further down, a point is inside only when it is less than 2 from the
    // centre in x and less than 3 in y and in z.
    const Vec3 d = p - centre;
    return std::abs(d.x) < size.x / 2 && std::abs(d.y) < size.y / 2 && std::abs(d.z) < size.z / 2;
}

// A test that names only the player's distance gets a 1000 m path without opponents. Each opponent
// is a pair of its distance along the path and its sideways offset, as in {240, 1.5f}. Fields not
// set here keep the layout's own defaults.
PathRaceLayout Layout(float playerDistance, std::vector<engine::Vec2> opponents = {},
                      float length = 1000.0f) {
    PathRaceLayout layout;
    layout.length = length;
    layout.playerDistance = playerDistance;
    layout.opponents = std::move(opponents);
    return layout;
}

// A loaded level whose race has started.
struct Race : PathRaceScene {
    // The level has to be loaded before the race can start. Tests that need the state before the
    // start use PathRaceScene directly and call Load alone.
    explicit Race(PathRaceLayout l) : PathRaceScene(std::move(l)) {
        Load();
        Start();
    }
    // A car outside the manager's list (nobody ranks or names it), placed on the path. It
    // starts on the next frame.
    PathPlayer* Extra(const engine::Prefab& prefab, float distance, float offset) {
        // The path is assigned before UpdateStartPositon, because that call places the car on it.
        // As the car only starts on the next frame, tests run one frame before they overwrite its
        // speed or measure its distance.
        PathPlayer* car = Car(prefab, distance, offset, &manager->transform());
        car->mRacePath = manager->mNewPath;
        car->UpdateStartPositon();
        return car;
    }
    float length() const { return layout.length; }
};

// The sideways distance from the path line is the local y of the car's body, not its x: the root
// follows the path and the body is shifted under it. The launch test writes the same component to
// put the body to one side.
float LocalOffset(const PathPlayer& car) {
    return car.mCarTransform->transform().localPosition().y;
}

// Gives a single angle for the whole difference between two rotations, so the tests can check
// orientation with one tolerance instead of comparing components.
float DegreesFrom(engine::Quat a, engine::Quat b) {
    return engine::Quat::angle(a, b);
}
}  // namespace

TEST(PathCar, StopsShortOfTheEndByRank) {
    for (int rank : {0, 1, 3}) {
        SCOPED_TRACE(rank);
        Race race(Layout(10));
        // The car begins 10 m before the end, at 990 of 1000, and the two seconds below are enough
        // for it to reach its stopping place and stand there.
        PathPlayer* car = race.Extra(PathOpponentTemplate(), race.length() - 10, 1.5f);
        car->mLastRank = rank;
        race.scene.seconds(2);
        // Each rank ahead of the car moves its stop back by 1.2 m: rank 0 stops at 1000, rank 1 at
        // 998.8 and rank 3 at 996.4. The car stops on the first frame that finds it past this
        // mark, so the distance lies just beyond it.
        const float stop = race.length() - 1.2f * rank;
        EXPECT_GT(car->mDistanceTravelled, stop);
        EXPECT_LT(car->mDistanceTravelled, stop + 0.5f) << "one frame's step at most past it";
        // The leader's last step takes it over the end of the open path: it stays there.
        EXPECT_NEAR(car->transform().position().z, std::min(car->mDistanceTravelled, race.length()),
                    1e-3f);
    }
}

TEST(PathCar, OpponentFarBehindIsBroughtUpUnlessThePlayerFlies) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying);
        Race race(Layout(200));
        PathPlayer* player = race.player();
        player->mIsFlying = flying;
        player->mGravitySpeed = 0;  // hovers where it is
        // At 140 against the player's 200, the opponent starts 60 m behind, far enough to be
        // brought up. It is moved within the single frame that follows.
        PathPlayer* opponent = race.Extra(PathOpponentTemplate(), 140, 1.5f);
        race.scene.frames(1);
        const float behind = player->mDistanceTravelled - opponent->mDistanceTravelled;
        if (flying) {
            // Little more than one frame's driving separates this from the initial 60 m, so the
            // gap is still over 55 when the player flies.
            EXPECT_GT(behind, 55.0f);
        } else {
            // The catch-up puts the opponent 5 to 25 m behind. The lower bound gives away one
            // metre for what the cars drive in that same frame.
            EXPECT_GE(behind, 5.0f - 1.0f);
            EXPECT_LE(behind, 25.0f);
        }
    }
}

TEST(PathCar, OpponentChasesThePlayersSpeedOnlyUntilThreeAhead) {
    struct Case {
        float ahead;
        float startSpeed;
        bool chases;
    };
    // The limit itself belongs to the side that does not chase: 2 m ahead still chases, exactly 3
    // m does not. A car 10 m behind chases as well, being close enough not to be brought up.
    for (const Case& c : {Case{2, 19, true}, Case{3, 25, false}, Case{-10, 19, true}}) {
        SCOPED_TRACE(c.ahead);
        Race race(Layout(200));
        PathPlayer* player = race.player();
        player->mIsPause = true;  // holds its distance, so the gap is what the case says
        PathPlayer* opponent = race.Extra(PathOpponentTemplate(), 200 + c.ahead, 1.5f);
        // This frame lets the opponent start. The speed is set after it, so exactly one frame of
        // speed change lies between the set value and the one checked.
        race.scene.frames(1);
        opponent->mSpeed = c.startSpeed;
        race.scene.frames(1);
        const float dt = engine::HeadlessDriver::kDefaultFrameTime;
        // Chasing closes a tenth of the gap to the player's speed plus 3 in each frame: from 19,
        // with a player at 20, the next speed would be 19 + (23 - 19) * 0.1 = 19.4. Otherwise the
        // speed takes the first frame of a 3 second default ease from its start value to the
        // cruise speed.
        const float expected =
            c.chases ? c.startSpeed + (player->mSpeed + 3 - c.startSpeed) * 0.1f
                     : c.startSpeed + (PathCarSpeeds::kOpponent - c.startSpeed) *
                                          engine::evaluateEase(engine::kDefaultEase, dt / 3);
        EXPECT_NEAR(opponent->mSpeed, expected, 1e-4f);
    }
}

TEST(PathCar, OpponentAheadSettlesBackToItsCruiseSpeed) {
    Race race(Layout(200));
    race.player()->mIsPause = true;
    // Ten metres ahead is past the three metre limit for chasing, and with the player paused the
    // gap can only grow, so the speed is left to the ease alone.
    PathPlayer* opponent = race.Extra(PathOpponentTemplate(), 210, 1.5f);
    race.scene.frames(1);
    // The speed is pushed well above cruising. One second later it must be partly down, between 25
    // and 35, and after six seconds in total within 0.5 of the cruise speed.
    opponent->mSpeed = 40;
    race.scene.seconds(1);
    EXPECT_LT(opponent->mSpeed, 35.0f);
    EXPECT_GT(opponent->mSpeed, 25.0f) << "an ease over seconds, not a jump";
    race.scene.seconds(5);
    EXPECT_NEAR(opponent->mSpeed, PathCarSpeeds::kOpponent, 0.5f);
}

TEST(PathCar, OncomingBigCarLosesItsSpeedInDistance) {
    Race race(Layout(10));
    PathPlayer* big = race.Extra(PathBigCarTemplate(0), 120, 1);
    big->mSpeed = 5;
    // A factor of -1 turns the speed of 5 into a distance that shrinks by 5 m each second, which
    // is how an oncoming car drives on the same path as the others.
    big->mSpeedFact = -1;
    race.scene.frames(1);
    // Read after the first frame, so that the car's start is not counted: from here one second
    // takes off 5 m.
    const float before = big->mDistanceTravelled;
    race.scene.seconds(1);
    EXPECT_NEAR(big->mDistanceTravelled, before - 5.0f, 0.1f);
    // The test path is straight along z, so the world z must equal the distance even when the car
    // drives backwards.
    EXPECT_NEAR(big->transform().position().z, big->mDistanceTravelled, 1e-3f);
}

TEST(PathCar, BigCarsFarFromThePlayerOrNearTheEndAreRemoved) {
    struct Case {
        float distance;
        bool kept;
    };
    // With the player at 10 the gaps are 140, 240 and 920 m. The last car also stands only 70 m
    // before the end of the path.
    for (const Case& c : {Case{150, true}, Case{250, false}, Case{930, false}}) {
        SCOPED_TRACE(c.distance);
        Race race(Layout(10));
        // Held by a Ref because the car may be destroyed during the frames below: the Ref then
        // converts to false, where a plain pointer would dangle.
        engine::Ref<PathPlayer> big = race.Extra(PathBigCarTemplate(1), c.distance, -1);
        race.scene.frames(2);
        EXPECT_EQ(static_cast<bool>(big), c.kept);
    }
}

TEST(PathCar, SpeedUpHoldsItsFactorThenEasesBackToOne) {
    Race race(Layout(10));
    PathPlayer* player = race.player();
    // The factor holds for the given one second and then eases back. The checks fall at 0.9 s,
    // still exactly 1.5, at 1.5 s, somewhere between 1.5 and 1, and at 2.1 s, exactly 1 again.
    player->SpeedUpImmed(1.5f, 1);
    race.scene.seconds(0.9f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 1.5f);
    race.scene.seconds(0.6f);
    EXPECT_GT(player->mSpeedFact, 1.0f);
    EXPECT_LT(player->mSpeedFact, 1.5f);
    EXPECT_FLOAT_EQ(player->mCameraFollow->mCameraMoveTime, 3.0f) << "the boost's end";
    race.scene.seconds(0.6f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 1.0f);
}

TEST(PathCar, SecondSpeedChangeRestartsTheSequenceFromItsOwnFactor) {
    Race race(Layout(10));
    PathPlayer* player = race.player();
    player->SpeedUpImmed(1.5f, 1);
    race.scene.seconds(0.8f);
    // Called 0.8 s into the first hold, which would have ended 0.2 s later. The check 0.9 s after
    // this call is past that moment, so a surviving first sequence would already have moved the
    // factor off 0.5. The new hold ends 1 s after this call, and its return is done by 1.5 s after
    // the next check but one at the latest.
    player->SpeedUpImmed(0.5f, 1);
    race.scene.seconds(0.9f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 0.5f) << "the first call's return never runs";
    race.scene.seconds(0.6f);
    EXPECT_GT(player->mSpeedFact, 0.5f);
    EXPECT_LT(player->mSpeedFact, 1.0f);
    race.scene.seconds(0.6f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 1.0f);
}

TEST(PathCar, LaunchGoesAheadAndUpAndAwayFromThePathLine) {
    struct Case {
        float offset;
        float sideways;
    };
    // Only the side of the offset counts for the sideways push, not its size: 1 and -1.2 both give
    // a push of one metre, and a body on the line gets none.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{-1.2f, -1}}) {
        SCOPED_TRACE(c.offset);
        Race race(Layout(150));
        PathPlayer* player = race.player();
        player->mCarTransform->transform().setLocalPosition({0, c.offset, 0});
        race.scene.frames(1);
        // The launch is measured from the body, which may stand beside the path line, so its
        // position is taken before StartFly changes anything.
        const Vec3 body = player->mCarTransform->transform().position();
        player->StartFly();
        EXPECT_TRUE(player->mIsJumping);
        // The launch has two stages: mIsJumping is set at once, and when the jump has run its time
        // it is cleared and mIsFlying is set. Waiting for the second flag gives the position at
        // the top of the jump.
        ASSERT_TRUE(race.scene.driver.runUntil([&] { return player->mIsFlying; }, 60));
        EXPECT_FALSE(player->mIsJumping);
        // The car's root is compared here with where the body was: it ends one jump's travel
        // ahead, 1.5 up and up to one metre to the side of the body's old place.
        const Vec3 landed = player->transform().position();
        const float ahead = player->mCurrentSpeed * player->mJumpTime;
        EXPECT_NEAR(landed.x, body.x + c.sideways, 1e-3f);
        EXPECT_NEAR(landed.y, body.y + 1.5f, 1e-3f);
        EXPECT_NEAR(landed.z, body.z + ahead, 1e-3f);
        EXPECT_FLOAT_EQ(player->mCameraFollow->mCameraLocalPosZ, 12.0f);
    }
}

TEST(PathCar, FlightHoldsItsHeadingAndFalls) {
    Race race(Layout(150));
    PathPlayer* player = race.player();
    player->mJumpHeigh = 5;  // stays clear of the road for these frames
    player->StartFly();
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return player->mIsFlying; }, 60));
    const float distance = player->mDistanceTravelled;
    const Vec3 before = player->transform().position();
    race.scene.frames(3);
    const Vec3 after = player->transform().position();
    const float dt = engine::HeadlessDriver::kDefaultFrameTime;
    EXPECT_NEAR(after.z - before.z, player->mCurrentSpeed * dt * 3, 1e-3f);
    // The fall has a constant speed, with no acceleration: three frames lose three times
    // mGravitySpeed * dt of height.
    EXPECT_NEAR(before.y - after.y, player->mGravitySpeed * dt * 3, 1e-3f);
    // In flight the car moves by its heading and not along the path, so its distance stays at the
    // value it had when the jump ended.
    EXPECT_FLOAT_EQ(player->mDistanceTravelled, distance);
}

TEST(PathCar, CrashedCarsLeaveOrComeBackByKind) {
    Race race(Layout(200));
    // The police car is held by a Ref because its removal is what the test checks. The opponent
    // survives its crash, so a plain pointer will do for it.
    engine::Ref<PathPlayer> police = race.Extra(PathPoliceTemplate(), 230, 1.5f);
    PathPlayer* opponent = race.Extra(PathOpponentTemplate(), 240, -1.5f);
    race.scene.frames(1);
    // The moment of the crash is kept so that the opponent's return can be timed from it, after
    // waits that have already used up 3.1 seconds.
    const double crashed = engine::Time::time();
    PathRace::CrashResponse(*police, 200000, 20);
    PathRace::CrashResponse(*opponent, 200000, 100);
    race.scene.seconds(2.9f);
    EXPECT_TRUE(police);
    race.scene.seconds(0.2f);
    EXPECT_FALSE(police) << "a police car is removed 3 seconds after its crash";
    EXPECT_TRUE(opponent->mIsOutofControl);
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return !opponent->mIsOutofControl; }, 150));
    EXPECT_NEAR(engine::Time::time() - crashed, 5.0, 0.02);
    // The opponent was 40 m ahead of the player when it crashed, yet it comes back 30 to 60 m
    // behind, again with one metre of slack for driving.
    const float behind = race.player()->mDistanceTravelled - opponent->mDistanceTravelled;
    EXPECT_GE(behind, 30.0f - 1.0f);
    EXPECT_LE(behind, 60.0f);
    EXPECT_LE(std::fabs(LocalOffset(*opponent)), 1.5f);
    // The crash hands the body over to physics. On return every axis must be frozen again, or the
    // body would go on tumbling under a car that follows the path.
    EXPECT_EQ(opponent->mRigidbody->constraints(), engine::FreezeAll);
    EXPECT_FALSE(opponent->mRigidbody->isKinematic());
}

TEST(PathCar, OtherCarsFallingBelowTheWorldAreKnockedOutAndTheRaceGoesOn) {
    Race race(Layout(200));
    engine::Ref<PathPlayer> police = race.Extra(PathPoliceTemplate(), 230, 1.5f);
    PathPlayer* opponent = race.Extra(PathOpponentTemplate(), 240, -1.5f);
    race.scene.frames(1);
    race.RemoveTheWorldUnderTheCars();
    // Flight is switched on directly, without a launch. With no ground left to land on, both cars
    // fall until the drop itself counts as a crash.
    police->mIsFlying = true;
    opponent->mIsFlying = true;
    ASSERT_TRUE(race.scene.driver.runUntil(
        [&] { return police->mIsOutofControl && opponent->mIsOutofControl; }, 30));
    EXPECT_TRUE(PathRace::IsGameStart());
    EXPECT_FALSE(race.player()->mIsOutofControl);
    race.scene.seconds(3.1f);
    EXPECT_FALSE(police) << "removed as after any crash";
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return !opponent->mIsOutofControl; }, 150));
    // One more frame lets the returned car be placed by the path again before its height is read.
    race.scene.frames(1);
    EXPECT_NEAR(opponent->transform().position().y, 0, 1e-3f) << "back on the road";
}

TEST(PathCar, PlayersFirstCrashStopsTheRaceAndEveryTween) {
    Race race(Layout(200, {{240, 1.5f}}));
    PathPlayer* opponent = race.opponent(0);
    // Left alone, this factor would hold for one second and be back at 1 within the three seconds
    // waited below, so finding 0.5 there shows that the crash ended the tween.
    opponent->SpeedUpImmed(0.5f, 1);
    race.player()->IAmDead();
    EXPECT_FALSE(PathRace::IsGameStart());
    EXPECT_TRUE(race.player()->mIsDeath);
    const float distance = opponent->mDistanceTravelled;
    race.scene.seconds(3);
    EXPECT_FLOAT_EQ(opponent->mSpeedFact, 0.5f) << "its return to 1 was killed";
    EXPECT_FLOAT_EQ(opponent->mDistanceTravelled, distance) << "nothing moves";
}

TEST(PathCar, PlayersSecondCrashPutsItBackBehindItself) {
    Race race(Layout(200));
    PathPlayer* player = race.player();
    race.scene.frames(1);
    const float distance = player->mDistanceTravelled;
    player->IAmDead();
    // The first crash stopped the race, so it is switched on again by hand. mIsDeath is still set
    // from that crash, which makes the next IAmDead a second one.
    PathRace::SetGameStart(true);
    player->IAmDead();
    EXPECT_TRUE(PathRace::IsGameStart()) << "only the first crash stops the race";
    race.scene.seconds(4.9f);
    EXPECT_TRUE(player->mIsOutofControl);
    // Together with the 4.9 seconds above, this short wait pins the return to about five seconds
    // after the crash.
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return !player->mIsOutofControl; }, 12));
    EXPECT_FALSE(player->mIsDeath);
    // The distance was read before either crash, so the player is put back 30 to 60 m behind its
    // own earlier place and loses ground.
    EXPECT_GE(distance - player->mDistanceTravelled, 30.0f - 1.0f);
    EXPECT_LE(distance - player->mDistanceTravelled, 60.0f);
    EXPECT_LE(std::fabs(LocalOffset(*player)), 1.5f);
}

TEST(CamFollow, HoldsTheShowroomPoseThenEasesToTheChasePose) {
    PathRaceScene race(Layout(10));
    // The level is loaded but the race is not started, so the car stands still and only the rig
    // moves.
    race.Load();
    engine::Transform& rig = race.player()->mCameraFollow->transform();
    race.scene.frames(1);
    EXPECT_NEAR(Vec3::distance(rig.localPosition(), {-4.62f, 5.29f, -5.68f}), 0, 1e-4f);
    EXPECT_NEAR(DegreesFrom(rig.localRotation(), engine::Quat::euler(40, 30, 110)), 0, 0.01f);

    race.home->mIsCameraStart = true;
    const Vec3 chase{-4, 0, -6};
    const engine::Quat chaseRotation = engine::Quat::euler(0, Cam_Follow::kChasePitchDegrees, 90);
    // The gap at the start is the measure for the ease: after one second less than a fifth of it
    // may remain, and after four seconds less than a centimetre.
    const float startGap = Vec3::distance(rig.localPosition(), chase);
    race.scene.seconds(1);
    const float gap = Vec3::distance(rig.localPosition(), chase);
    EXPECT_LT(gap, startGap * 0.2f);
    EXPECT_GT(gap, 0.0f) << "an ease that slows toward the pose";
    race.scene.seconds(3);
    EXPECT_LT(Vec3::distance(rig.localPosition(), chase), 0.01f);
    EXPECT_LT(DegreesFrom(rig.localRotation(), chaseRotation), 0.1f);

    // A launch's offset takes over at once with its own, slower ease.
    race.player()->AlterCameraPosition(8, 12, 3);
    // The offsets 8 and 12 are distances to the side and behind, so the pose takes them negated,
    // as {-8, 0, -12}. From the chase pose {-4, 0, -6} that is a way of about 7.2.
    const Vec3 far{-8, 0, -12};
    const float farGap = Vec3::distance(rig.localPosition(), far);
    race.scene.seconds(1);
    // The share of the way covered in one second has to be about half, against more than four
    // fifths in the ease to the chase pose, because the third argument sets a slower move.
    const float share = 1 - Vec3::distance(rig.localPosition(), far) / farGap;
    EXPECT_GT(share, 0.4f);
    EXPECT_LT(share, 0.6f);

    race.home->mIsCameraStart = false;
    // Clearing the flag needs no ease: a single frame puts the rig back in the showroom pose.
    race.scene.frames(1);
    EXPECT_NEAR(Vec3::distance(rig.localPosition(), {-4.62f, 5.29f, -5.68f}), 0, 1e-4f);
}

// The camera never stands inside another car: one in its way pulls it in front, and it goes back
// out once the way is clear.
TEST(CamFollow, ACarWhereTheCameraWouldStandPullsItInFrontUntilItLeaves) {
    PathRaceScene race(Layout(10, {{20, 0}}));
    race.Load();
    PathPlayer& player = *race.player();
    race.scene.frames(1);
    race.home->mIsCameraStart = true;  // the race stands still: only the camera moves
    race.scene.seconds(3.0f);          // the ease has reached the chase pose
    const engine::Transform& camera = player.mMainCamera->transform();
    const engine::Vec3 free = camera.position();

    // An opponent's body grown to a truck's box around the spot, as a big car driving up
    // behind would put there.
    const engine::Vec3 size{4, 6, 6};
    engine::GameObject& body = *race.opponent(0)->mCarTransform;
    auto* box = body.getComponent<engine::BoxCollider>();
    const engine::Vec3 oldCenter = box->center();
    const engine::Vec3 oldSize = box->size();
    // A collider's centre is given in its body's own space, so the camera's world position is
    // converted first. The box then surrounds the spot wherever the opponent itself stands.
    box->setCenter(body.transform().inverseTransformPoint(free));
    box->setSize(size);
    // The camera is checked after every frame, the first one included. An eased way out would
    // leave it inside the box for some frames and fail.
    for (int frame = 0; frame < 30; ++frame) {
        race.scene.frames(1);
        ASSERT_FALSE(InsideBox(camera.position(), free, size)) << "frame " << frame;
    }
    const engine::Vec3 target = player.transform().transformPoint(Cam_Follow::kTargetLocal);
    EXPECT_LT(engine::Vec3::distance(camera.position(), target),
              engine::Vec3::distance(free, target) - 1.0f)
        << "pulled toward the car";

    // The box gets its old shape back instead of being removed, which clears the spot. The way
    // back out may take time, so three seconds pass before the check.
    box->setCenter(oldCenter);
    box->setSize(oldSize);
    race.scene.seconds(3.0f);
    EXPECT_LT(engine::Vec3::distance(camera.position(), free), 0.05f) << "back where it was";
}

// A car falling off the course or crashing is watched from where the camera stood, upright,
// instead of the camera tumbling with it into the ground; once the car is back on the road
// the chase pose returns.
TEST(CamFollow, AFallingOrCrashingCarIsWatchedFromWhereTheCameraStood) {
    Race race(Layout(150));
    PathPlayer& player = *race.player();
    race.home->mIsCameraStart = true;
    race.scene.seconds(3.0f);
    const engine::Transform& camera = player.mMainCamera->transform();
    // The first condition allows about 2.5 degrees between the view direction and the line to the
    // target. The second wants the camera's right side level, which a camera tumbling with the car
    // would break.
    const auto watches = [&] {
        const Vec3 target = player.transform().transformPoint(Cam_Follow::kTargetLocal);
        return Vec3::dot(camera.forward(), (target - camera.position()).normalized()) > 0.999f &&
               std::abs(Vec3::dot(camera.right(), Vec3::up())) < 1e-3f;  // no roll
    };

    // Off the edge: a flight that finds no road falls far below where it took off.
    race.RemoveTheWorldUnderTheCars();
    player.mIsFlying = true;
    const float takeOff = player.transform().position().y;
    const float cameraHeight = camera.position().y;
    ASSERT_TRUE(race.scene.driver.runUntil(
        [&] { return player.transform().position().y < takeOff - 10.0f; }, 600));
    // The car has dropped more than 10 m by now, while the camera may have lost at most 4.
    EXPECT_GT(camera.position().y, cameraHeight - 4.0f) << "stays about where it stood";
    EXPECT_TRUE(watches());

    // Below the world the flight ends in a crash: the camera goes on watching from there.
    ASSERT_TRUE(race.scene.driver.runUntil([&] { return player.mIsDeath; }, 600));
    const Vec3 held = camera.position();
    race.scene.frames(10);
    EXPECT_LT(Vec3::distance(camera.position(), held), 1e-3f);
    EXPECT_TRUE(watches()) << "the wreck stays in view, the horizon level";

    // The two flags are cleared by hand in place of a return to the road. mIsDeath stays set, so
    // the rig must go back to the chase pose on these two alone.
    player.mIsFlying = false;
    player.mIsOutofControl = false;
    race.scene.seconds(5.0f);
    const Cam_Follow& rig = *player.mCameraFollow;
    EXPECT_LT(Vec3::distance(rig.transform().localPosition(),
                             Vec3{-rig.mCameraLocalPosX, 0, -rig.mCameraLocalPosZ}),
              0.05f)
        << "back in the chase pose";
}

TEST(CarDecorations, TurnAFixedStepPerFrameWhateverTheFrameRate) {
    PathRaceScene race(Layout(10));
    engine::GameObject* wheel = race.scene.object("Wheel");
    wheel->addComponent<PathCarTyreRotate>();
    engine::GameObject* crown = race.scene.object("Crown");
    crown->addComponent<PathCrownRotation>();
    race.scene.frames(1);
    EXPECT_NEAR(DegreesFrom(wheel->transform().localRotation(), {}), 0, 1e-3f)
        << "the wheels stand still before the race";

    race.home->mIsGameStart = true;
    // A second driver runs the same world with frames of 1/20 s. Six of them turn the wheel by 60
    // degrees, 10 a frame, and three frames of the usual length add 30 more, so the length of a
    // frame plays no part.
    engine::HeadlessDriver slow(race.scene.world, 1.0f / 20);
    slow.runFrames(6);
    EXPECT_NEAR(DegreesFrom(wheel->transform().localRotation(), engine::Quat::euler(60, 0, 0)), 0,
                0.01f);
    race.scene.frames(3);
    EXPECT_NEAR(DegreesFrom(wheel->transform().localRotation(), engine::Quat::euler(90, 0, 0)), 0,
                0.01f);
    // The crown also turned in the one frame before the race started, unlike the wheel, which is
    // why it counts 10 frames and the wheel only 9.
    EXPECT_NEAR(DegreesFrom(crown->transform().localRotation(), engine::Quat::euler(0, 30, 0)), 0,
                0.01f)
        << "3 degrees a frame over 10 frames";
}

// A run that animates no effects (a headless race) draws no trails, but shows and hides them
// with the race all the same.
TEST(CarDecorations, TyreTrailsFollowTheWheelsOnTheRoadOnly) {
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "effects animated" : "effects not animated");
        PathRaceScene race(Layout(10));
        engine::RenderSystem::current().setEffectsAnimated(animated);
        engine::GameObject* car = race.scene.object("Car");
        engine::GameObject* wheel = race.scene.object("Wheel", &car->transform());
        wheel->transform().setLocalPosition({0.7f, 0.3f, 1.2f});
        engine::GameObject* trail = race.scene.object("Trail");
        auto* tail = car->addComponent<PathCarTyreTail>();
        // Wheels and trails are paired by their index in the two lists, so both have to be filled
        // in the same order.
        tail->mWheelTransform.emplace_back(wheel);
        tail->mWheelTailTransform.emplace_back(trail);
        car->transform().setPosition({2, 0, 40});

        race.scene.frames(1);
        EXPECT_FALSE(trail->activeSelf()) << "no trails before the race";
        if (animated) {
            // The wheel stands at {2.7, 0.3, 41.2} in the world and the trail hangs 0.1 below it.
            // Without animated effects the position is not checked, only whether the trail is
            // shown.
            EXPECT_NEAR(Vec3::distance(trail->transform().position(), {2.7f, 0.2f, 41.2f}), 0,
                        1e-4f);
        }
        race.home->mIsGameStart = true;
        race.scene.frames(1);
        EXPECT_TRUE(trail->activeSelf());
        tail->mIsCarFly = true;
        race.scene.frames(1);
        EXPECT_FALSE(trail->activeSelf());
    }
}

// Trails hung under different parts of a turned car each hang under their own wheel: the drop
// below the wheel is worked out in each trail's own parent.
TEST(CarDecorations, TyreTrailsUnderDifferentPartsOfTheCarHangUnderTheirWheels) {
    PathRaceScene race(Layout(10));
    engine::GameObject* car = race.scene.object("Car");
    car->transform().setPosition({2, 0.5f, 40});
    car->transform().setLocalEulerAngles({0, 30, 90});
    engine::GameObject* body = race.scene.object("Body", &car->transform());
    body->transform().setLocalPosition({0, 0.4f, 0});
    body->transform().setLocalEulerAngles({15, 0, -20});
    auto* tail = car->addComponent<PathCarTyreTail>();
    for (engine::GameObject* parent : {car, body, body, car}) {
        engine::GameObject* wheel = race.scene.object("Wheel", &body->transform());
        // The list's size is read before the wheel is added, so the four wheels stand at z = 0,
        // 1.2, 2.4 and 3.6 in the body's space and no two trails share a target.
        wheel->transform().setLocalPosition({0.7f, -0.3f, 1.2f * tail->mWheelTransform.size()});
        tail->mWheelTransform.emplace_back(wheel);
        tail->mWheelTailTransform.emplace_back(race.scene.object("Trail", &parent->transform()));
    }
    race.home->mIsGameStart = true;
    race.scene.frames(1);
    for (std::size_t i = 0; i < tail->mWheelTransform.size(); ++i) {
        const Vec3 wheel = tail->mWheelTransform[i]->transform().position();
        // The drop of 0.1 is straight down in the world although the car is rolled by 90 degrees.
        // A drop along the trail's local y would push it sideways.
        EXPECT_NEAR(Vec3::distance(tail->mWheelTailTransform[i]->transform().position(),
                                   wheel - Vec3{0, 0.1f, 0}),
                    0, 1e-4f)
            << i;
    }
}
