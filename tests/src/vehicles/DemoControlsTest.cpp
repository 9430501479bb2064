// The vehicle demo's controls: the slide steering's mapping from the finger to the force car's
// commands (and the desktop keys), and the reset that puts the car back and rebuilds the arena.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/PointerReceiver.h"
#include "support/Scenario.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/DemoOperationB.h"
#include "vehicles/DemoSetting.h"

namespace {
using engine::Vec2;
using engine::Vec3;

// The force car, a camera looking at it and the steering that joins them. The raw pointers belong
// to objects of scene and are good as long as it is.
struct Steering {
    Scenario scene;
    CarControllerForce* car = nullptr;
    engine::Camera* camera = nullptr;
    DemoOperationB* steer = nullptr;

    Steering() {
        engine::GameObject* body = scene.object("Car");
        body->setTag("Player");
        body->addComponent<engine::BoxCollider>();
        auto* rigid = body->addComponent<engine::RigidBody>();
        // There is no ground in this scene, so with gravity the car would fall, and its place on
        // the screen with it.
        rigid->setUseGravity(false);
        car = body->addComponent<CarControllerForce>();
        car->mRigidBody = rigid;
        car->mIsOutofControl = true;  // the commands are what is looked at, not the drive
        engine::GameObject* eye = scene.object("Camera");
        eye->transform().setPosition({0, 5, -12});
        camera = eye->addComponent<engine::Camera>();
        steer = scene.object("Steer")->addComponent<DemoOperationB>();
        steer->mCar = car;
        steer->mCamera = camera;
        scene.frames(1);
    }

    float carX() const { return camera->worldToScreenPoint(car->transform().position()).x; }
    // A finger dx pixels to the right of the car as the camera sees it, negative for left. The
    // car's place is worked out anew on each call, so the offset is right even after the car has
    // moved.
    engine::PointerData at(float dx) const {
        engine::PointerData d;
        d.position = {carX() + dx, 300};
        return d;
    }
};
}  // namespace

TEST(DemoOperationB, SteersTowardTheFingerBeyondFortyPixelsAndDrivesStraightWithin) {
    struct Case {
        float dx;
        bool push;
        float sign;  // of the side force while pushing
    };
    // One pixel on each side of the limit, to the left and to the right; exactly 40 is left open.
    const Case cases[] = {{-39, false, 0}, {39, false, 0}, {41, true, 1}, {-41, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Steering s;
        // The brake is put on first, so finding it off afterwards shows that the finger released
        // it.
        s.car->OnPushBreak();
        s.steer->OnPointDown(s.at(c.dx));
        EXPECT_FALSE(s.car->mIsBreakPush) << "a finger down drives";
        EXPECT_EQ(s.car->mIsSidePush, c.push);
        if (c.push) {
            EXPECT_EQ(s.car->mSideForce > 0, c.sign > 0);
        } else {
            // Within the limit the steering gives the car a release, not just silence: side
            // braking is on although nothing was pushed before.
            EXPECT_TRUE(s.car->mIsSideBreaking) << "released: the sideways motion brakes";
        }
    }
}

TEST(DemoOperationB, FollowsTheDragEveryFrameAndLiftingBrakes) {
    Steering s;
    // Right on the car, so this touch does not steer and the push seen next comes from the drag.
    s.steer->OnPointDown(s.at(0));
    s.steer->OnPointDrag(s.at(100));
    EXPECT_TRUE(s.car->mIsSidePush);
    {
        engine::LogCapture log;
        // No pointer event arrives in these frames, so the lines come from the steering's own work
        // in each frame with the last finger position.
        s.scene.frames(5);
        EXPECT_EQ(log.count("data:"), 5) << "one line a frame while it drives";
        EXPECT_EQ(log.count("  screen_pos:"), 5);
    }
    // Lifted 100 pixels away, far outside the limit, and still the side push has to end.
    s.steer->OnPointUp(s.at(100));
    EXPECT_TRUE(s.car->mIsBreakPush);
    EXPECT_FALSE(s.car->mIsSidePush);
    // A new capture, so the lines counted above do not add to this one.
    engine::LogCapture log;
    s.scene.frames(5);
    EXPECT_EQ(log.count("data:"), 0) << "braking, it leaves the side alone";

    // Side steering switched off: the finger drives and brakes but never steers.
    s.steer->SetMoveSide(false);
    // The 200 pixels would steer if the side were still switched on.
    s.steer->OnPointDown(s.at(200));
    EXPECT_FALSE(s.car->mIsSidePush);
    EXPECT_FALSE(s.car->mIsBreakPush);
}

TEST(DemoOperationB, HoldsItsLineUntilTheFirstTouch) {
    Steering s;
    s.scene.frames(3);
    EXPECT_FALSE(s.car->mIsSidePush);
}

TEST(DemoOperationB, TheArrowKeysAndWasdSteerDriveAndBrake) {
    Steering s;
    engine::ScriptedInput keys;
    // Keys are scripted by frame number. The current frame is already under way, so each change is
    // set for the next one, and the two frames run after it take it in.
    const auto next = [] { return engine::Time::frameCount() + 1; };
    keys.hold(engine::Key::A, next());
    s.scene.frames(2);
    EXPECT_TRUE(s.car->mIsSidePush);
    EXPECT_LT(s.car->mSideForce, 0.0f);
    // A is let go and the right arrow goes down in the same frame, so the direction changes with
    // no moment of both or neither held.
    keys.release(engine::Key::A, next());
    keys.hold(engine::Key::Right, next());
    s.scene.frames(2);
    EXPECT_GT(s.car->mSideForce, 0.0f);
    keys.release(engine::Key::Right, next());
    s.scene.frames(2);
    EXPECT_FALSE(s.car->mIsSidePush) << "let go, it drives straight on";
    // Pressed once and not held: the brake has to stay on until the up key takes it off.
    keys.press(engine::Key::S, next());
    s.scene.frames(2);
    EXPECT_TRUE(s.car->mIsBreakPush);
    keys.press(engine::Key::Up, next());
    s.scene.frames(2);
    EXPECT_FALSE(s.car->mIsBreakPush);
}

TEST(DemoSetting, ResetPutsTheCarBackInControlAndBuildsTheSceneryAfresh) {
    Scenario scene;
    engine::GameObject* body = scene.object("Car");
    body->addComponent<engine::BoxCollider>();
    auto* rigid = body->addComponent<engine::RigidBody>();
    auto* car = body->addComponent<CarControllerForce>();
    car->mRigidBody = rigid;
    engine::GameObject* fire = scene.object("Fire", &body->transform());
    car->mFireList.emplace_back(fire->addComponent<engine::ParticleSystem>());
    int built = 0;
    auto* setting = scene.object("DemoSetting")->addComponent<DemoSetting>();
    setting->mCar = car;
    setting->mSceneTemplate = engine::Prefab("Scenery", [&built](engine::GameObject&) { ++built; });
    // The first reset finds no earlier scenery and has to manage without; its copy is kept to
    // compare with the second one.
    setting->OnClickReset();
    engine::GameObject* first = setting->mSceneCreate.get();
    ASSERT_NE(first, nullptr);

    // Wrecked somewhere, burning and tumbling.
    car->OutOfContorl();
    body->transform().setPositionAndRotation({12, 3, 40}, engine::Quat::euler({30, 60, 0}));
    rigid->setVelocity({5, 2, 9});
    // Lets the wreck take hold, fire and freed body included, so the reset has something to undo.
    scene.frames(2);
    setting->OnClickReset();
    EXPECT_FALSE(car->mIsOutofControl);
    EXPECT_EQ(body->transform().position(), (Vec3{0, 0, -130}));
    EXPECT_EQ(rigid->velocity(), Vec3{});
    EXPECT_EQ(rigid->constraints(), engine::FreezeRotation);
    EXPECT_FALSE(fire->activeSelf());
    // The old copy is given a frame to go before the scene is searched by name.
    scene.frames(1);
    EXPECT_EQ(built, 2);
    EXPECT_NE(setting->mSceneCreate.get(), nullptr);
    EXPECT_NE(setting->mSceneCreate.get(), first);
    EXPECT_EQ(scene.world.find("Scenery"), setting->mSceneCreate.get()) << "the old copy is gone";
}
