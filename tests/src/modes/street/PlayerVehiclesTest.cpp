// The getaway car on the street the game builds: its speed limit and the clamp of its forward
// velocity, the sideways slide, death by height, what a contact does by the other side's kind
// and the contact's angle, the robbery money it pays and its steering handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "StreetScene.h"
#include "content/HitEffectTemplates.h"
#include "content/street/StreetBlockParts.h"
#include "content/street/StreetCars.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/VehicleNormal.h"
#include "race/HitBoxEffectTrigger.h"

namespace {
using engine::Vec3;

// A contact as the physics world reports it: the other side's object and body, one contact
// point on the other side's foot, its normal pointing from the other side toward the car.
engine::Collision Contact(engine::GameObject& other, Vec3 normal, const PlayerVehicles&) {
    engine::Collision c;
    c.gameObject = &other;
    // Traffic returns the child that carries the collider, while the rigid body may sit on a
    // parent, so it is looked up from the child upward.
    c.rigidBody = other.getComponentInParent<engine::RigidBody>();
    c.contacts.push_back({other.transform().position() + Vec3{0, 0.3f, 0}, normal, 0});
    return c;
}

// Sends the contact straight to the car without a physics step, so the limit, the money and the
// other side's state can be read right after the call.
void Hit(PlayerVehicles& car, const engine::Collision& c) {
    engine::ComponentEvents::collisionEnter(car, c);
}

// A traffic car standing far ahead on the street's axis, where nothing else touches it; the
// object of its collider.
engine::GameObject& Traffic(const engine::Prefab& traffic, float z) {
    engine::GameObject* root = traffic.instantiate();
    root->transform().setPosition({-25.5f, 0, z});
    return root->transform().find("Body")->gameObject();
}

const Vec3 kFront{0, 0, -1};  // the other side ahead of the car
const Vec3 kRear{0, 0, 1};
const Vec3 kSide{1, 0, 0};
}  // namespace

// The car moves at twice mMaxSpeed: a limit of 20 gives 40 metres a second, so two seconds make 80
// metres. Before BreakOut it must stay where it is.
TEST(PlayerVehicles, DrivesTwiceItsLimitPerSecondOnceHandedOverAndClampsItsForwardVelocity) {
    StreetScene street(1);
    PlayerVehicles& car = street.car();
    const Vec3 held = car.transform().position();
    street.scene.seconds(1.0f);
    EXPECT_NEAR(car.transform().position().z, held.z, 0.05f) << "held at the bank";
    street.BreakOut();
    street.scene.frames(1);
    float from = car.transform().position().z;
    street.scene.seconds(2.0f);
    EXPECT_NEAR(car.transform().position().z - from, 2 * 20.0f * 2.0f, 1.0f);
    // Every frame, not only the frames with a physics step: the street does not judder.
    for (int frame = 0; frame < 12; ++frame) {
        from = car.transform().position().z;
        street.scene.frames(1);
        EXPECT_NEAR(car.transform().position().z - from, 2 * 20.0f * engine::Time::deltaTime(),
                    0.05f);
    }

    // A limit that is not positive is replaced on the next frame. With 10 in its place the car
    // covers 2 * 10 = 20 metres in the second that follows.
    car.mMaxSpeed = -5;
    street.scene.frames(1);
    EXPECT_EQ(car.mMaxSpeed, 10.0f) << "a limit of 0 or less becomes 10";
    from = car.transform().position().z;
    street.scene.seconds(1.0f);
    EXPECT_NEAR(car.transform().position().z - from, 20.0f, 1.0f);

    // Far above the limit of 10. One frame is enough for the clamp, which applies to the rigid
    // body's own forward velocity.
    car.mRigidBody->setVelocity({3, 0, 50});
    street.scene.frames(1);
    EXPECT_LE(car.mRigidBody->velocity().z, 10.0f + 1e-3f);
    EXPECT_FALSE(car.mIsDead);
}

TEST(PlayerVehicles, SlidesTowardItsTargetAtMostItsSidewaysLimit) {
    StreetScene street(1);
    PlayerVehicles& car = street.car();
    street.BreakOut();
    const float x = car.transform().position().x;
    car.mMoveDistance = x + 4;
    street.scene.frames(1);
    // The first frame moves by the full sideways speed times the frame time, since the target four
    // metres away is further than one step.
    EXPECT_NEAR(car.transform().position().x - x, car.mSpeedX1 * engine::Time::deltaTime(), 1e-3f);
    street.scene.frames(10);
    EXPECT_NEAR(car.transform().position().x, x + 4, 1e-3f) << "and stops on it";
    // Back across the start to the other side, six metres in ten frames, so the slide is checked
    // in both directions and must again stop on the target without overshooting.
    car.mMoveDistance = x - 2;
    street.scene.frames(10);
    EXPECT_NEAR(car.transform().position().x, x - 2, 1e-3f);
}

TEST(PlayerVehicles, DiesOnceWhenLiftedAboveTwo) {
    {
        // The inner scope takes this street down before the next is built, so the two do not exist
        // side by side. At 1.9 the car is just under the height that kills it.
        StreetScene below(1);
        below.BreakOut();
        below.car().transform().setPosition(below.car().transform().position() + Vec3{0, 1.9f, 0});
        below.scene.frames(1);
        EXPECT_FALSE(below.car().mIsDead);
    }
    StreetScene street(1);
    PlayerVehicles& car = street.car();
    street.BreakOut();
    engine::LogCapture log;
    car.transform().setPosition(car.transform().position() + Vec3{0, 2.5f, 0});
    street.scene.frames(1);
    EXPECT_TRUE(car.mIsDead);
    EXPECT_FALSE(car.mIsControling);
    EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeNone) << "the wreck is thrown freely";
    street.scene.frames(30);
    // Lifts the wreck a second time. The death must not run again, which the single log entry at
    // the end confirms.
    car.transform().setPosition(car.transform().position() + Vec3{0, 5, 0});
    street.scene.frames(2);
    EXPECT_EQ(log.count(" -- IAmDead --"), 1);
}

TEST(PlayerVehicles, ACarFallenThroughTheStreetIsWrecked) {
    StreetScene street(1);
    PlayerVehicles& car = street.car();
    street.BreakOut();
    // The two moves add up: 49 below the street the car is still alive, 51 below it is dead, so
    // the limit lies between them.
    car.transform().setPosition(car.transform().position() + Vec3{0, -49, 0});
    street.scene.frames(1);
    EXPECT_FALSE(car.mIsDead) << "still above the street's floor";
    car.transform().setPosition(car.transform().position() + Vec3{0, -2, 0});
    street.scene.frames(1);
    EXPECT_TRUE(car.mIsDead) << "fell through: the arrest ends the attempt";
}

TEST(PlayerVehicles, TheContactAngleIsTheFlatNormalAgainstForward) {
    // Height is dropped before the angle is taken, so (0, 5, -1) counts as straight back and gives
    // 180. A purely vertical normal leaves no flat direction and gives 0. Left and right both give
    // 90, as the angle has no sign.
    const std::pair<Vec3, float> cases[] = {
        {{0, 0, 1}, 0},    {{0, 0, -1}, 180}, {{1, 0, 0}, 90},   {{-1, 0, 0}, 90},
        {{0, 5, -1}, 180}, {{1, 0, 1}, 45},   {{1, 0, -1}, 135}, {{0, 1, 0}, 0},
    };
    for (const auto& [normal, angle] : cases) {
        engine::Collision c;
        c.contacts.push_back({{}, normal, 0});
        EXPECT_NEAR(PlayerVehicles::ContactAngle(c), angle, 1e-3f)
            << normal.x << "," << normal.y << "," << normal.z;
    }
    // The range for a side contact runs from 45 to 135 with both ends included.
    EXPECT_TRUE(PlayerVehicles::IsSideContact(45));
    EXPECT_TRUE(PlayerVehicles::IsSideContact(135));
    EXPECT_FALSE(PlayerVehicles::IsSideContact(44.9f));
    EXPECT_FALSE(PlayerVehicles::IsSideContact(135.1f));
}

// Runs the cases on one street and one car. The boost and the 500 come from a live car when no
// boost is running; the knock-out depends on the angle, so a side contact leaves the other car
// alive.
TEST(PlayerVehicles, AContactBoostsPaysAndKnocksOutByTheOtherSidesKindAndTheAngle) {
    enum class Other { SmallTraffic, BigTraffic, DeadSmallTraffic };
    struct Case {
        const char* name;
        Other other;
        Vec3 normal;
        bool boosted;  // already boosted before the contact
        float raised;  // the limit's change at the contact
        float paid;
        bool knockedOut;
    };
    // For a small car met head-on the limit goes from 20 to 40 and 500 is paid. When already
    // boosted, the same contact changes neither, yet still knocks the other car out.
    const Case cases[] = {
        {"small, head-on", Other::SmallTraffic, kFront, false, 20, 500, true},
        {"small, from behind", Other::SmallTraffic, kRear, false, 20, 500, true},
        {"small, side", Other::SmallTraffic, kSide, false, 20, 500, false},
        {"small, head-on, boosted", Other::SmallTraffic, kFront, true, 0, 0, true},
        // The boost, then the slow-down of a heavier body met head-on.
        {"big, head-on", Other::BigTraffic, kFront, false, 0, 500, true},
        {"big, side", Other::BigTraffic, kSide, false, 20, 500, false},
        {"dead small, head-on", Other::DeadSmallTraffic, kFront, false, 0, 0, true},
    };
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    GamingResult& result = *street.result();
    // Moves on by 20 for each car placed, so that cars from earlier cases do not stand in the same
    // spot.
    float z = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left on the car, such as a running boost. Control and the
        // limit of 20 are then set by hand, so each case starts from the same state.
        car.MakeReady();
        car.mIsControling = true;
        car.mMaxSpeed = 20;
        // Gets the boost from a real side contact with a car of its own. The money and the limit
        // are recorded after it, so they do not count as results of the case.
        if (c.boosted)
            Hit(car, Contact(Traffic(StreetSmallTrafficTemplate(0), z += 20), kSide, car));
        engine::GameObject& body =
            Traffic(c.other == Other::BigTraffic ? StreetBigTrafficTemplate(0)
                                                 : StreetSmallTrafficTemplate(1),
                    z += 20);
        VehicleNormal* traffic = VehicleNormal::GetVehicleNormal(&body);
        // Dead before the contact, so its knockedOut column is true without the contact having
        // done it. The checks on the thrown body below therefore leave this case out.
        if (c.other == Other::DeadSmallTraffic) traffic->mIsDead = true;
        const float before = result.mTotalMoney;
        const float limitBefore = car.mMaxSpeed;
        Hit(car, Contact(body, c.normal, car));
        EXPECT_EQ(car.mMaxSpeed - limitBefore, c.raised);
        EXPECT_EQ(result.mTotalMoney - before, c.paid);
        EXPECT_EQ(traffic->mIsDead, c.knockedOut);
        if (c.knockedOut && c.other != Other::DeadSmallTraffic) {
            EXPECT_TRUE(traffic->mIsOutofControl);
            EXPECT_EQ(traffic->mRigidBody->constraints(), engine::FreezeNone);
        }
    }
}

TEST(PlayerVehicles, RestoresTheLimitTo28TwoSecondsAfterABoostAndAfterABoostWithAHeavyHit) {
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    car.mMaxSpeed = 20;
    Hit(car, Contact(Traffic(StreetSmallTrafficTemplate(0), 400), kFront, car));
    // 20 raised by 20. The boost is still whole at 1.9 s and over at 2.1 s, when the limit is set
    // to 28 whatever it was before.
    EXPECT_EQ(car.mMaxSpeed, 40.0f);
    street.scene.seconds(1.9f);
    EXPECT_EQ(car.mMaxSpeed, 40.0f);
    street.scene.seconds(0.2f);
    EXPECT_EQ(car.mMaxSpeed, 28.0f) << "not back to 20";
    EXPECT_FALSE(car.IsAccelerate());

    // A boost, then a heavy car met head-on a second later: the first sequence to end clears
    // only the slow-down, the second the boost.
    Hit(car, Contact(Traffic(StreetSmallTrafficTemplate(0), 420), kSide, car));
    // The boost starts at 0 s and the truck is met at 1 s. At 2.05 s the first sequence has ended
    // and at 3.05 s the second, which is why the two marks are cleared a second apart.
    street.scene.seconds(1.0f);
    engine::GameObject& truck = Traffic(StreetBigTrafficTemplate(0), 440);
    VehicleNormal::GetVehicleNormal(&truck)->mIsDead = true;  // no second boost from it
    Hit(car, Contact(truck, kFront, car));
    EXPECT_TRUE(car.mIsDeceleration);
    street.scene.seconds(1.05f);
    EXPECT_EQ(car.mMaxSpeed, 28.0f);
    EXPECT_FALSE(car.mIsDeceleration);
    EXPECT_TRUE(car.IsAccelerate()) << "the boost stays marked";
    street.scene.seconds(1.0f);
    EXPECT_FALSE(car.IsAccelerate());
    EXPECT_EQ(car.mMaxSpeed, 28.0f);
}

TEST(PlayerVehicles, ABoxPaysTwentyOnceAndAnySmallThingIsKnockedAway) {
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    GamingResult& result = *street.result();
    engine::GameObject* box = HitBoxPropTemplate().instantiate();
    box->transform().setPosition({-25.5f, 0, 500});
    engine::GameObject* bin = TrashbinPropTemplate().instantiate();
    bin->transform().setPosition({-20.5f, 0, 500});
    const float before = result.mTotalMoney;
    // Each thing is hit twice. The box pays 20 the first time and raises mIsAddMoney, the bin pays
    // nothing, so the total over four contacts is 20.
    for (int hit = 0; hit < 2; ++hit) {
        Hit(car, Contact(*box, kFront, car));
        Hit(car, Contact(*bin, kSide, car));
    }
    EXPECT_EQ(result.mTotalMoney - before, 20.0f);
    EXPECT_TRUE(box->getComponent<HitBoxEffectTrigger>()->mIsAddMoney);
    EXPECT_EQ(car.mMaxSpeed, 20.0f) << "small things neither boost nor slow";

    // Driven into for real: the box on the road pays.
    engine::GameObject* ahead = HitBoxPropTemplate().instantiate();
    // 25 metres ahead is reached in about 0.6 s at 40 metres a second. The 1.5 seconds below are
    // enough for some 60 metres, so the car must be well past the spot.
    const Vec3 spot = car.transform().position() + Vec3{0, 0, 25};
    ahead->transform().setPosition(spot);
    const float driven = result.mTotalMoney;
    street.scene.seconds(1.5f);
    EXPECT_EQ(result.mTotalMoney - driven, 20.0f);
    EXPECT_GT(car.transform().position().z, spot.z + 5) << "and the car drives on";
}

TEST(PlayerVehicles, APropRammedAtSpeedFliesOffNearlyAsFastAsTheCar) {
    const std::pair<const char*, engine::Prefab> props[] = {
        {"box", HitBoxPropTemplate()},         {"hydrant", HydrantPropTemplate()},
        {"trash bin", TrashbinPropTemplate()}, {"bench", BenchPropTemplate()},
        {"fence", FencePropTemplate()},
    };
    for (const auto& [name, prop] : props) {
        SCOPED_TRACE(name);
        // A new street for each prop, so that neither the car's speed nor the things knocked about
        // by one prop affect the next.
        StreetScene street(1, StreetScene::With::Interface);
        street.BreakOut();
        PlayerVehicles& car = street.car();
        engine::GameObject* o = prop.instantiate();
        o->transform().setPosition(car.transform().position() + Vec3{0, 0, 25});
        auto* body = o->getComponent<engine::RigidBody>();
        float fastest = 0;
        // The condition returns false each time on purpose: it serves to look at the speed
        // throughout the 1.5 seconds. The highest value is kept, because the prop slows down again
        // after the hit.
        street.RunUntil(
            [&] {
                fastest = std::max(fastest, body->velocity().length());
                return false;
            },
            1.5f);
        // The car drives at twice its limit of 20: a prop merely nudged aside by a car placed
        // forward each frame, not carried by its speed, goes off at a few metres a second.
        EXPECT_GT(fastest, 30.0f);
        EXPECT_FALSE(car.mIsDead);
    }
}

TEST(PlayerVehicles, ReleasingOneSideWhileTheOtherIsHeldLeansToTheOtherAgain) {
    StreetScene street(1);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    // Leaning left gives a negative side force, with a break force of the opposite sign ready to
    // take the lean back.
    car.OnPushMoveLeft();
    EXPECT_LT(car.mSideForce, 0);
    EXPECT_GT(car.mSideBreakForce, 0);
    car.OnPushMoveRight();
    // Left is let go while right is still held, so the car has to lean right at once, without a
    // new push. After 0.3 s the model is turned by 10 degrees.
    car.OnReleaseMoveLeft();
    EXPECT_TRUE(car.mIsMoveRightPressed);
    EXPECT_GT(car.mSideForce, 0);
    street.scene.seconds(0.3f);
    EXPECT_NEAR(car.mModel->transform().localEulerAngles().y, 10.0f, 0.5f);
    // With neither side held the car breaks the lean, and the model is straight again 0.3 s later.
    car.OnReleaseMoveRight();
    EXPECT_TRUE(car.mIsSideBreaking);
    street.scene.seconds(0.3f);
    EXPECT_NEAR(car.mModel->transform().localEulerAngles().y, 0.0f, 0.5f);

    // While the brake is held a push to the side is not even recorded, so releasing the brake does
    // not start a lean by itself.
    car.OnPushBreak();
    car.OnPushMoveLeft();
    EXPECT_FALSE(car.mIsMoveLeftPressed) << "no lean while braking";
    car.OnReleaseBreak();
    EXPECT_FALSE(car.mIsBreakPush);
}

TEST(PlayerVehicles, TheArrestComesTwoSecondsAfterTheWreckRestsAndNoLaterThanTwelve) {
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    // Taken before the wreck, so the wait below looks for one more arrest and does not depend on
    // how many were counted earlier.
    const int arrests = MainUI::mInstance->mUnderArrestTimes;
    car.IAmDead(car.transform().position());
    // Returns true as soon as the arrest is counted. Half a second beyond the limit of twelve
    // leaves room for the frame in which it happens.
    EXPECT_TRUE(
        street.RunUntil([&] { return MainUI::mInstance->mUnderArrestTimes > arrests; }, 12.5f));
    EXPECT_GE(engine::Time::time(), 2.0);
    EXPECT_FALSE(street.result()->mIsGaming);
}

// Several runs with small differences, since a real crash depends on how the bodies meet and a
// single good run would prove little.
TEST(PlayerVehicles, RammingTrafficInItsLaneBoostsItAndLeavesItDriving) {
    int survived = 0;
    constexpr int kRuns = 8;
    for (int run = 0; run < kRuns; ++run) {
        StreetScene street(1, StreetScene::With::Interface);
        street.BreakOut();
        PlayerVehicles& car = street.car();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* root = StreetSmallTrafficTemplate(i + run).instantiate();
            // The run shifts the cars by -0.3, 0 or 0.3 metres to the side, and i + run changes
            // which templates come up. The three stand 30, 55 and 80 metres ahead, within the 120
            // or so that three seconds at 40 metres a second cover.
            root->transform().setPosition(
                car.transform().position() +
                Vec3{0.3f * static_cast<float>(run % 3 - 1), 0, 30.0f + 25.0f * i});
        }
        street.scene.seconds(3.0f);
        EXPECT_GE(street.result()->mTotalMoney, 10500.0f) << "the ram paid";
        // Survivors are counted and not checked one by one, so a failure at the end tells how many
        // of the eight runs went wrong.
        if (!car.mIsDead) ++survived;
    }
    EXPECT_EQ(survived, kRuns);

    // What it rammed is a wreck that still lands on the road but meets no car again, so the
    // getaway car catching up with it is not lifted over it.
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    engine::GameObject& body = Traffic(StreetSmallTrafficTemplate(0), 400);
    Hit(street.car(), Contact(body, kFront, street.car()));
    // The wreck's layer has to be on the child with the collider and on its parent alike; checking
    // one would not show that the whole car was moved over.
    EXPECT_EQ(body.layer(), VehicleNormal::kWreckLayer);
    EXPECT_EQ(body.transform().parent()->gameObject().layer(), VehicleNormal::kWreckLayer);
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    // Asks the layer rules themselves, so the result does not depend on how a particular crash
    // happens to turn out.
    EXPECT_FALSE(
        physics.layersCollide(VehicleNormal::kWreckLayer, street.car().gameObject().layer()));
    EXPECT_TRUE(physics.layersCollide(VehicleNormal::kWreckLayer, 0));
}
