// The level designers' volumes: heavy front hits and side sparks, the simple car's stop, the
// rotation locks, the drive cut, the moving obstacle, slow motion and switching objects on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "tests/src/vehicles/VehicleScene.h"
#include "vehicles/ActiveObjectTrigger.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/CarFrontHitTrigger.h"
#include "vehicles/CarMovingSimply.h"
#include "vehicles/CarOutOfControlTrigger.h"
#include "vehicles/CarSideHitTrigger.h"
#include "vehicles/FreeRotXTrigger.h"
#include "vehicles/FreezeRotXTrigger.h"
#include "vehicles/MoveThingTrigger.h"
#include "vehicles/MoveWithVelocity.h"
#include "vehicles/NoForceTrigger.h"
#include "vehicles/SlowMotionTrigger.h"

namespace {

using engine::Vec3;

struct VolumeScene : VehicleScene {
    // A trigger box standing still.
    template <class Volume>
    Volume& Place(Vec3 at, Vec3 size = {6, 4, 6}) {
        engine::GameObject* o = object("Volume");
        o->transform().setPosition(at);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setTrigger(true);
        return *o->addComponent<Volume>();
    }
    // The player's force-driven car, coasting (no drive) at a given velocity.
    CarControllerForce& Player(Vec3 at, Vec3 velocity) {
        CarControllerForce& car = Car<CarControllerForce>(at);
        car.mForwardForce = 0.0f;
        car.mRigidBody->setVelocity(velocity);
        return car;
    }
};

}  // namespace

TEST(CarFrontHitTrigger, OnlyABodyMoreThanFiveTimesTheCarsMassFreesItAndShowsAnImpact) {
    struct Case {
        const char* name;
        float mass;  // 0: a wall with no body
        bool frees;
    };
    const Case cases[] = {
        {"6 times", 6000, true},
        {"exactly 5 times", 5000, false},
        {"a wall", 0, false},
    };
    for (const Case& c : cases) {
        VolumeScene scene;
        HitEffectManager& effects = scene.Effects();
        CarControllerForce& car = scene.Player({}, {0, 0, 2});
        engine::GameObject* front = scene.object("Front", &car.transform());
        front->transform().setLocalPosition({0, 0, 2.5f});
        auto* box = front->addComponent<engine::BoxCollider>();
        box->setSize({2, 1, 1});
        box->setTrigger(true);
        front->addComponent<CarFrontHitTrigger>()->mRigidBody = car.mRigidBody;
        if (c.mass > 0) {
            engine::RigidBody* other = scene.Body("Other", {0, 0, 6}, c.mass);
            other->setConstraints(engine::FreezeAll);
        } else {
            engine::GameObject* wall = scene.object("Wall");
            wall->transform().setPosition({0, 0, 6});
            wall->addComponent<engine::BoxCollider>()->setSize({2, 1, 4});
        }
        scene.seconds(1.0f);
        EXPECT_EQ(car.mRigidBody->constraints() == engine::FreezeNone, c.frees) << c.name;
        EXPECT_EQ(effects.mHitBigThingIndex, c.frees ? 1 : 0) << c.name;
        // Where the volume was when the body came in: 2 m further on after half a second.
        if (c.frees) {
            EXPECT_LT(Vec3::distance(effects.mHitBigThing[1]->transform().position(), {0, 0, 3.5f}),
                      0.1f);
        }
    }
}

TEST(CarSideHitTrigger, SparksWhileAnythingButAnotherVolumeIsInside) {
    VolumeScene scene;
    auto& side = scene.Place<CarSideHitTrigger>({0, 0, 0});
    engine::GameObject* sparks = scene.object("Sparks");
    sparks->setActive(false);
    side.mParticle = sparks->addComponent<engine::ParticleSystem>();
    engine::RigidBody* a = scene.Body("A", {20, 0, 0}, 500);
    engine::RigidBody* b = scene.Body("B", {30, 0, 0}, 500);
    engine::RigidBody* volume = scene.Body("OtherVolume", {40, 0, 0}, 500, "Trigger");
    volume->gameObject().getComponent<engine::BoxCollider>()->setTrigger(true);
    auto moveTo = [&scene](engine::RigidBody* body, Vec3 at) {
        body->transform().setPosition(at);
        scene.frames(3);
    };
    moveTo(volume, {0, 0, 0});
    EXPECT_FALSE(sparks->activeSelf());
    moveTo(a, {-1.5f, 0, 0});
    moveTo(b, {1.5f, 0, 0});
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_EQ(side.mTriggerCount, 2);
    moveTo(a, {20, 0, 0});
    EXPECT_TRUE(sparks->activeSelf());
    moveTo(volume, {40, 0, 0});
    EXPECT_TRUE(sparks->activeSelf());
    moveTo(b, {30, 0, 0});
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_EQ(side.mTriggerCount, 0);
}

TEST(CarOutOfControlTrigger, AnyCarHittingTheSimpleCarStopsItsPush) {
    for (const char* tag : {"Player", "Police", "NormalCar", "Untagged"}) {
        VolumeScene scene;
        engine::RigidBody* body = scene.Body("Simple", {}, 1000);
        auto* simple = body->gameObject().addComponent<CarMovingSimply>();
        simple->mRigidBody = body;
        simple->mForce = {};
        body->gameObject().addComponent<CarOutOfControlTrigger>()->mCarMovingSimply = simple;
        scene.Body("Hitter", {2.2f, 0, 0}, 1000, tag)->setVelocity({-2, 0, 0});
        scene.seconds(0.5f);
        EXPECT_EQ(simple->mIsOutofControl, std::string(tag) != "Untagged") << tag;
    }
}

// Ramps let the car pitch; the volume past them sets it level and locks every turn.
TEST(RotationVolumes, FreeThePitchOrLockAndLevelTheCar) {
    {
        VolumeScene scene;
        scene.Place<FreeRotXTrigger>({0, 0, 0});
        CarControllerForce& car = scene.Player({0, 0, -6}, {0, 0, 5});
        scene.seconds(1.0f);
        EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeRotationY | engine::FreezeRotationZ);
    }
    {
        VolumeScene scene;
        scene.Place<FreezeRotXTrigger>({0, 0, 0});
        CarControllerForce& car = scene.Player({0, 0, -6}, {0, 0, 5});
        car.mRigidBody->setConstraints(engine::FreezeNone);
        car.transform().setRotation(engine::Quat::euler(-20, 0, 5));
        scene.seconds(1.0f);
        EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeRotation);
        EXPECT_NEAR(engine::Quat::dot(car.transform().rotation(), engine::Quat::identity()), 1.0f,
                    1e-5f);
    }
    {
        // A car with no force controller is left alone.
        VolumeScene scene;
        scene.Place<FreezeRotXTrigger>({0, 0, 0});
        engine::RigidBody* other = scene.Body("Car", {0, 0, -6}, 1000, "Player");
        other->setConstraints(engine::FreezeNone);
        other->setVelocity({0, 0, 5});
        scene.seconds(1.0f);
        EXPECT_EQ(other->constraints(), engine::FreezeNone);
    }
}

// Each entry cuts the drive for a second; a second entry half a second later hands control back
// when its own second ends, as the first already did.
TEST(NoForceTrigger, CutsTheDriveForItsTimeOnEachEntry) {
    VolumeScene scene;
    auto& noForce = scene.Place<NoForceTrigger>({0, 0, 0}, {2, 2, 2});
    CarControllerForce& car = scene.Player({0, 0, 10}, {});
    noForce.mCarControllerForce = &car;
    auto enter = [&] {
        car.transform().setPosition({0, 0, 0});
        scene.frames(2);
        car.transform().setPosition({0, 0, 10});
    };
    scene.frames(1);
    enter();
    EXPECT_TRUE(car.mIsOutofControl);
    scene.seconds(0.5f);
    enter();
    scene.seconds(0.4f);
    EXPECT_TRUE(car.mIsOutofControl);
    scene.seconds(0.2f);  // the first cut is over
    EXPECT_FALSE(car.mIsOutofControl);
    car.mIsOutofControl = true;  // something else took it meanwhile: the second cut gives it back
    scene.seconds(0.5f);
    EXPECT_FALSE(car.mIsOutofControl);
}

TEST(MoveThingTrigger, SetsTheObstacleOffWhenThePlayerComesIn) {
    VolumeScene scene;
    auto& trigger = scene.Place<MoveThingTrigger>({0, 0, 0});
    engine::RigidBody* obstacle = scene.Body("Obstacle", {30, 0, 0}, 20000);
    auto* move = obstacle->gameObject().addComponent<MoveWithVelocity>();
    move->mRigidbody = obstacle;
    move->mVelocity = {-8, 0, 0};
    trigger.mMoveWithVelocity = move;
    engine::RigidBody* traffic = scene.Body("Traffic", {0, 0, -10}, 1000, "NormalCar");
    traffic->setVelocity({0, 0, 10});
    scene.seconds(2.0f);
    EXPECT_TRUE(move->mIsPause);
    EXPECT_NEAR(obstacle->transform().position().x, 30.0f, 1e-4f);

    scene.Player({0, 0, -10}, {0, 0, 10});
    scene.seconds(1.0f);
    EXPECT_FALSE(move->mIsPause);
    EXPECT_NEAR(obstacle->velocity().x, -8.0f, 1e-4f);
    EXPECT_LT(obstacle->transform().position().x, 30.0f - 2.0f);
}

// The player coasts at 10 m/s through a volume 10 m long: inside, physics runs at a tenth of
// real time (1 m a second), and everything else at its pace.
TEST(SlowMotionTrigger, RunsPhysicsAtATenthWhileThePlayerIsInside) {
    VolumeScene scene;
    auto& slow = scene.Place<SlowMotionTrigger>({0, 0, 0}, {10, 4, 10});
    CarControllerForce& car = scene.Player({0, 0, -9}, {0, 0, 10});
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    ASSERT_TRUE(scene.driver.runUntil([&] { return slow.mIsUpdate; }, 60));
    EXPECT_FALSE(physics.autoSimulation());
    const float z = car.transform().position().z;
    scene.seconds(2.0f);
    EXPECT_NEAR(car.transform().position().z - z, 2.0f, 0.05f);
    EXPECT_NEAR(car.mRigidBody->velocity().z, 10.0f, 1e-3f);

    car.transform().setPosition({0, 0, 8});  // across to the far side
    scene.frames(1);
    EXPECT_FALSE(slow.mIsUpdate);
    EXPECT_TRUE(physics.autoSimulation());
    const float out = car.transform().position().z;
    scene.seconds(1.0f);
    EXPECT_NEAR(car.transform().position().z - out, 10.0f, 0.25f);
}

// Leaving in the frame the car came in (it is taken out before the slow step of that frame):
// physics is back to normal at once; and a volume that goes with the car inside gives it back.
TEST(SlowMotionTrigger, LeavingOrGoingAtOnceRestoresNormalPhysics) {
    class TakeOutOnEntry : public engine::Component {
      public:
        SlowMotionTrigger* slow = nullptr;
        engine::Transform* car = nullptr;

      protected:
        void update() override {
            if (slow->mIsUpdate) car->setPosition({0, 0, 30});
        }
    };
    {
        VolumeScene scene;
        // Made before the volume, so that its frame step runs before the volume's.
        auto* takeOut = scene.object("TakeOut")->addComponent<TakeOutOnEntry>();
        auto& slow = scene.Place<SlowMotionTrigger>({0, 0, 0}, {10, 4, 10});
        CarControllerForce& car = scene.Player({0, 0, -7.05f}, {0, 0, 10});
        takeOut->slow = &slow;
        takeOut->car = &car.transform();
        ASSERT_TRUE(scene.driver.runUntil([&] { return car.transform().position().z > 29; }, 60));
        EXPECT_FALSE(slow.mIsUpdate);
        EXPECT_TRUE(engine::PhysicsWorld::current().autoSimulation());
    }
    {
        VolumeScene scene;
        auto& slow = scene.Place<SlowMotionTrigger>({0, 0, 0}, {10, 4, 10});
        scene.Player({0, 0, 0}, {});
        scene.frames(3);
        ASSERT_TRUE(slow.mIsUpdate);
        engine::destroy(&slow.gameObject());
        scene.frames(1);
        EXPECT_TRUE(engine::PhysicsWorld::current().autoSimulation());
    }
}

TEST(ActiveObjectTrigger, SwitchesItsObjectsOnForThePlayerOnly) {
    VolumeScene scene;
    auto& trigger = scene.Place<ActiveObjectTrigger>({0, 0, 0});
    for (const char* name : {"Ramp", "Sign"}) {
        engine::GameObject* o = scene.object(name);
        o->setActive(false);
        trigger.mActiveList.push_back(o);
    }
    scene.Body("Traffic", {0, 0, -8}, 1000, "NormalCar")->setVelocity({0, 0, 10});
    scene.seconds(1.0f);
    EXPECT_FALSE(trigger.mActiveList[0]->activeSelf());
    scene.Player({0, 0, -8}, {0, 0, 10});
    scene.seconds(1.0f);
    EXPECT_TRUE(trigger.mActiveList[0]->activeSelf());
    EXPECT_TRUE(trigger.mActiveList[1]->activeSelf());
}
