// The scene police against the force car: the chase and its limits, the side and front volumes,
// the spin-outs (6 ahead, 60 apart), the held-back car's release, the contacts that shove or
// throw a police car, and the big things' wrecking volume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "support/Scenario.h"
#include "vehicles/BigThingHitSomeone.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/PoliceCar.h"
#include "vehicles/PoliceCar2.h"
#include "vehicles/PoliceCar3.h"
#include "vehicles/PoliceFrontTrigger.h"
#include "vehicles/PoliceSideTrigger.h"

namespace {
using engine::Vec3;

constexpr float kCarMass = 1500.0f;

// A box car on a long flat ground, its body upright, ready for a controller.
engine::GameObject* Car(Scenario& scene, const std::string& name, Vec3 at, const char* tag) {
    engine::GameObject* car = scene.object(name);
    car->setTag(tag);
    car->transform().setPosition(at);
    auto* box = car->addComponent<engine::BoxCollider>();
    box->setSize({1.6f, 1.2f, 4.0f});
    // With a height of 1.2 the box reaches from 0.05 to 1.25, so a car placed at y = 0 starts just
    // above the ground.
    box->setCenter({0, 0.65f, 0});
    auto* body = car->addComponent<engine::RigidBody>();
    body->setMass(kCarMass);
    body->setConstraints(engine::FreezeRotation);
    return car;
}

// Player, police car and the volume at its side, wired by hand. The pointers are good as long as
// scene is; a case that destroys the police car must not use police or side afterwards.
struct Chase {
    Scenario scene;
    CarControllerForce* player = nullptr;
    PoliceCar* police = nullptr;
    PoliceSideTrigger* side = nullptr;

    explicit Chase(Vec3 policeAt = {4, 0, -20}) {
        engine::GameObject* ground = scene.object("Ground");
        // The ground is 1 m thick, so half a metre down puts its top at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({60, 1, 2000});
        engine::GameObject* car = Car(scene, "Player", {0, 0, 0}, "Player");
        player = car->addComponent<CarControllerForce>();
        player->mRigidBody = car->getComponent<engine::RigidBody>();
        player->mIsOutofControl = true;  // held still unless a case drives it
        engine::GameObject* cop = Car(scene, "Police", policeAt, "Police");
        police = cop->addComponent<PoliceCar>();
        police->mRigidBody = cop->getComponent<engine::RigidBody>();
        // The volume has no collider here. The cases raise its trigger events themselves, so
        // nothing enters it by accident.
        engine::GameObject* volume = scene.object("SideVolume", &cop->transform());
        side = volume->addComponent<PoliceSideTrigger>();
        side->mPoliceCar = police;
        side->mCarControllerForce = player;
    }

    engine::RigidBody& policeBody() const { return *police->mRigidBody; }
};

// A collision made by hand with one contact, so a case can choose the normal exactly without
// having to drive two bodies together.
engine::Collision HitBy(engine::RigidBody& other, Vec3 normal, Vec3 point = {0, 0.5f, 0}) {
    engine::Collision hit;
    hit.gameObject = &other.gameObject();
    hit.rigidBody = &other;
    hit.contacts.push_back({point, normal, 0});
    return hit;
}
}  // namespace

TEST(PoliceCar, ChasesUpToItsLimitAndKeepsToThePlayersBesideIt) {
    Chase chase({0, 0, -200});
    chase.scene.seconds(3.0f);
    EXPECT_NEAR(chase.policeBody().velocity().z, 30.0f, 2.0f) << "its own limit, alone";
    EXPECT_EQ(chase.police->mCurrentMaxSpeed, 30.0f);

    // The player beside it, to its left: the car keeps to the player's limit and pushes left.
    chase.player->mMaxSpeed = 12.0f;
    // Three metres between centres leaves 1.4 m between boxes 1.6 m wide, so the cars do not
    // touch. Equal velocities keep them level.
    chase.player->transform().setPosition(chase.police->transform().position() + Vec3{-3, 0, 0});
    chase.player->mRigidBody->setVelocity(chase.policeBody().velocity());
    engine::ComponentEvents::triggerEnter(*chase.side,
                                          *chase.player->getComponent<engine::BoxCollider>());
    chase.scene.frames(1);
    EXPECT_EQ(chase.police->mCurrentMaxSpeed, 12.0f);
    // Only a range is checked: the push is somewhere from 2000 to 7000 N, and minus x is toward
    // the player.
    EXPECT_LE(chase.police->mCurentForce.x, -2000.0f);
    EXPECT_GE(chase.police->mCurentForce.x, -7000.0f);
    // The car is still near 30 m/s here, far above the new limit of 12, so it has to lose speed
    // over the next second.
    const float before = chase.policeBody().velocity().z;
    chase.scene.seconds(1.0f);
    EXPECT_LT(chase.policeBody().velocity().z, before - 3.0f) << "no drive above 12 m/s";

    engine::ComponentEvents::triggerExit(*chase.side,
                                         *chase.player->getComponent<engine::BoxCollider>());
    // Once the player has left, both have to go: the push to the side and the borrowed limit.
    chase.scene.frames(1);
    EXPECT_EQ(chase.police->mCurentForce.x, 0.0f);
    EXPECT_EQ(chase.police->mCurrentMaxSpeed, 30.0f);
}

TEST(PoliceCar, DrivesTheSameAtThirtyAndAHundredAndTwentyFramesASecond) {
    float reached[2] = {};
    const float frameTimes[] = {1.0f / 30.0f, 1.0f / 120.0f};
    for (int i = 0; i < 2; ++i) {
        Chase chase({0, 0, -300});
        // With the limit out of reach the car speeds up during the whole run, so a drive that
        // depended on the frame time would show in the distance.
        chase.police->mMaxSpeed = chase.police->mCurrentMaxSpeed = 200.0f;  // never at the limit
        engine::HeadlessDriver(chase.scene.world, frameTimes[i]).runSeconds(1.5f);
        reached[i] = chase.police->transform().position().z;
    }
    // Makes sure that the car really drove; the comparison below would also pass for two cars
    // standing still.
    EXPECT_GT(reached[0], -300.0f + 20.0f);
    EXPECT_NEAR(reached[0], reached[1], 1.0f);
}

TEST(PoliceCar, SpinsOutOnceSixAheadOfThePlayer) {
    // The limit itself belongs to the spin: 5.9 ahead leaves the car in control, 6.0 does not. The
    // player is at z = 0, so the police car's z is the lead.
    for (const float lead : {5.9f, 6.0f}) {
        SCOPED_TRACE(lead);
        Chase chase({4, 0, lead});
        // With its drive on, the car could pull ahead from 5.9 to 6 and spoil the first case.
        chase.police->mForwardForce = 0.0f;  // stays where it stands
        chase.scene.frames(1);
        const bool spun = lead >= 6.0f;
        EXPECT_EQ(chase.police->mIsOutofControl, spun);
        EXPECT_EQ(chase.policeBody().constraints() == engine::FreezeNone, spun);
        // The flag and the constraints change at once, but the turning is looked for after two
        // more frames, once physics has run.
        chase.scene.frames(2);
        EXPECT_EQ(chase.policeBody().angularVelocity().length() > 0.1f, spun) << "the spin";
    }
    // Out of control, it drives no more.
    Chase chase({4, 0, 7});
    chase.scene.seconds(1.0f);
    EXPECT_LT(chase.policeBody().velocity().z, 1.0f);
}

TEST(PoliceCar, AHeavyFrontOrRearContactThrowsItOnceAndTheRestOnlyShove) {
    struct Case {
        const char* what;
        float massShare;
        Vec3 normal;
        bool thrown;
    };
    // The normal alone decides between front, rear and side. The thing stands ahead in all four
    // cases, and a normal of -z points from it back to the police car.
    const Case cases[] = {{"six times, front", 6, {0, 0, -1}, true},
                          {"six times, rear", 6, {0, 0, 1}, true},
                          {"exactly five times, front", 5, {0, 0, -1}, false},
                          {"six times, side", 6, {1, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chase chase({4, 0, -20});
        // Five metres apart with boxes 4 m long: they do not touch, so the contact made by hand is
        // the one that counts.
        engine::GameObject* thing = Car(chase.scene, "Thing", {4, 0, -15}, "Untagged");
        auto* body = thing->getComponent<engine::RigidBody>();
        body->setMass(kCarMass * c.massShare);
        engine::ComponentEvents::collisionEnter(
            *chase.police, HitBy(*body, c.normal, chase.police->transform().position()));
        EXPECT_EQ(chase.police->mIsOutofControl, c.thrown);
        // Control is lost within the call, but the launch shows in the velocity only after physics
        // has run.
        chase.scene.frames(2);
        EXPECT_EQ(chase.policeBody().velocity().y > 1.0f, c.thrown) << "launched up";
    }
}

TEST(PoliceCar, ASideContactWithThePlayerShovesBothApartAndSlowsItForAMoment) {
    Chase chase({-2, 0, 0});
    chase.side->setEnabled(false);  // level with the player, not spinning out ahead of it
    engine::RigidBody& player = *chase.player->mRigidBody;
    // Moving right at 3 m/s, toward the player, so the shove has to turn it around and not merely
    // slow it.
    chase.policeBody().setVelocity({3, 0, 20});
    player.setVelocity({0, 0, 20});
    chase.scene.frames(1);
    engine::ComponentEvents::collisionEnter(*chase.police, HitBy(player, {-1, 0, 0}));
    // The sideways speeds are set and not added to: 3 becomes -1, and the player gets +1, within
    // the call itself. The normal points from the player to the police car.
    EXPECT_NEAR(chase.policeBody().velocity().x, -1.0f, 1e-3f);
    EXPECT_NEAR(player.velocity().x, 1.0f, 1e-3f);
    EXPECT_EQ(chase.player->mMaxSpeed, 15.0f);
    // A second ram within the two seconds: both come back together, two seconds after it.
    chase.scene.seconds(1.0f);
    engine::ComponentEvents::collisionEnter(*chase.police, HitBy(player, {0, 0, -1}));
    // The second ram takes another 5 from what was left, 20 to 15 to 10.
    EXPECT_EQ(chase.player->mMaxSpeed, 10.0f);
    EXPECT_FALSE(chase.police->mIsOutofControl) << "the player never throws it";
    // 2.5 s after the first ram and 1.5 s after the second. Still 10, so the second one started
    // the wait anew and the first 5 did not come back on their own.
    chase.scene.seconds(1.5f);
    EXPECT_EQ(chase.player->mMaxSpeed, 10.0f);
    // 2.1 s after the second ram both parts are back, 10 + 5 + 5 = 20.
    chase.scene.seconds(0.6f);
    EXPECT_EQ(chase.player->mMaxSpeed, 20.0f);
}

TEST(PoliceCar, ALimitStillTakenComesBackWhenThePoliceCarGoes) {
    Chase chase;
    engine::ComponentEvents::collisionEnter(*chase.police,
                                            HitBy(*chase.player->mRigidBody, {0, 0, -1}));
    ASSERT_EQ(chase.player->mMaxSpeed, 15.0f);
    // Destroyed well before the two seconds are over. The wait ends with the car, so giving the
    // limit back has to be part of its going, or the player would stay at 15.
    chase.scene.world.destroy(&chase.police->gameObject());
    chase.scene.frames(1);
    EXPECT_EQ(chase.player->mMaxSpeed, 20.0f);
}

TEST(PoliceFrontTrigger, BouncesThePoliceCarAndShovesThePlayer) {
    Chase chase({0, 0, -6});
    engine::GameObject* volume = chase.scene.object("Front", &chase.police->transform());
    auto* front = volume->addComponent<PoliceFrontTrigger>();
    front->mPoliceCar = chase.police;
    front->mCarControllerForce = chase.player;
    chase.policeBody().setVelocity({2, 0, 25});
    chase.scene.frames(1);
    engine::ComponentEvents::triggerEnter(*front,
                                          *chase.player->getComponent<engine::BoxCollider>());
    const Vec3 bounced = chase.policeBody().velocity();
    // Set outright within the call, from 25 to exactly 5, while the sideways speed may change by
    // up to 1 m/s.
    EXPECT_EQ(bounced.z, 5.0f);
    EXPECT_NEAR(bounced.x, 2.0f, 1.0f);
    // The player's shove is a force, unlike the bounce above, so it shows only after a physics
    // step.
    chase.scene.frames(2);
    const Vec3 shoved = chase.player->mRigidBody->velocity();
    // 200000 N sideways and 100000 N ahead for one 0.02 s step on 1500 kg.
    EXPECT_NEAR(std::abs(shoved.x), 200000.0f * 0.02f / kCarMass, 0.3f);
    EXPECT_NEAR(shoved.z, 100000.0f * 0.02f / kCarMass, 0.3f);
}

TEST(PoliceCar2, SkidsAtTheFirstFrameUnderSixtyApartAndNeverDrivesAgain) {
    Chase chase;
    // Starts 62 ahead, outside the limit, so the skid has to come from its own driving toward the
    // player.
    engine::GameObject* cop = Car(chase.scene, "Block", {10, 0, 62}, "Police");
    // Turned around to face the player, so its drive takes it toward smaller z and its speed there
    // is negative.
    cop->transform().setEulerAngles({0, 180, 0});
    auto* block = cop->addComponent<PoliceCar2>();
    block->mRigidBody = cop->getComponent<engine::RigidBody>();
    block->mPlayer = &chase.player->gameObject();
    ASSERT_TRUE(chase.scene.driver.runUntil([&] { return block->mIsOutofControl; }, 120));
    EXPECT_LT(cop->transform().position().z, 60.0f);
    EXPECT_GT(cop->transform().position().z, 59.0f) << "spun at the first frame under 60";
    const float skid = block->mRigidBody->velocity().z;
    EXPECT_LT(skid, -5.0f) << "it came down the street";
    chase.scene.frames(3);
    EXPECT_GT(block->mRigidBody->angularVelocity().length(), 0.1f);
    chase.scene.seconds(0.5f);
    // The speed has to come closer to zero by more than 2 m/s; a drive still at work would hold it
    // or push it further below.
    EXPECT_GT(block->mRigidBody->velocity().z, skid + 2.0f) << "no more drive toward the player";
}

TEST(PoliceCar3, ReleasesItsCarThreeSecondsInAtTheEndOfItsAnimation) {
    Chase chase;
    // The held-back state that the release has to undo: the police car disabled, the object with
    // its volume inactive and, further down, the animator off.
    chase.police->setEnabled(false);
    chase.side->gameObject().setActive(false);
    engine::GameObject* holder = chase.scene.object("Holder");
    engine::AnimationClip out;
    // The event sits at the very end of the one-second clip. It is what tells the release that the
    // way out has been played.
    out.length(1.0f).event(1.0f, std::string(PoliceCar3::kFinishEvent));
    engine::AnimatorController controller;
    controller.state("Out").clip(std::move(out));
    auto* animator = holder->addComponent<engine::Animator>();
    animator->setController(std::move(controller));
    animator->setEnabled(false);
    auto* release = holder->addComponent<PoliceCar3>();
    release->mPoliceCar = chase.police;
    release->mAnimator = animator;
    release->mActiveList.emplace_back(&chase.side->gameObject());

    chase.scene.seconds(2.9f);
    EXPECT_FALSE(animator->enabled());
    chase.scene.seconds(0.2f);
    EXPECT_TRUE(animator->enabled()) << "the way out plays from 3 s";
    EXPECT_FALSE(chase.police->enabled());
    // 4.2 s in all: 3 s of waiting and 1 s of animation are over. The animator goes off again, and
    // the car and the listed objects come on together.
    chase.scene.seconds(1.1f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(chase.police->enabled());
    EXPECT_TRUE(chase.side->gameObject().activeSelf());
}

TEST(BigThingHitSomeone, ThrowsTheForceCarAndThePoliceOnceEach) {
    Chase chase({-6, 0, 0});
    engine::GameObject* thing = chase.scene.object("BigThing");
    thing->transform().setPosition({0, 0, 3});
    auto* wreck = thing->addComponent<BigThingHitSomeone>();
    // Chase starts the player out of control, and a car in that state gets no push, so it has to
    // be in control here.
    chase.player->mIsOutofControl = false;
    chase.scene.frames(1);

    auto enter = [&](engine::Component& car) {
        engine::ComponentEvents::triggerEnter(*wreck, *car.getComponent<engine::BoxCollider>());
    };
    enter(*chase.player);
    enter(*chase.police);
    EXPECT_TRUE(chase.player->mIsOutofControl);
    EXPECT_TRUE(chase.police->mIsOutofControl);
    // Both flags are set within the calls; the upward speeds need physics to run first.
    chase.scene.frames(2);
    const float carUp = chase.player->mRigidBody->velocity().y;
    const float policeUp = chase.policeBody().velocity().y;
    EXPECT_GT(carUp, 1.0f);
    EXPECT_GT(policeUp, 1.0f);
    // Again, already out of control: no second push.
    enter(*chase.player);
    enter(*chase.police);
    // With no second push gravity only takes speed away, so both must now rise more slowly than
    // before.
    chase.scene.frames(2);
    EXPECT_LT(chase.player->mRigidBody->velocity().y, carUp);
    EXPECT_LT(chase.policeBody().velocity().y, policeUp);
}
