// The follow camera: its offset, follow factor, fixed x and look-at; the viewpoint volume's eased
// move and the hand-back; the held start and its release.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/tween/Ease.h"
#include "tests/src/vehicles/VehicleScene.h"
#include "vehicles/CameraControl.h"
#include "vehicles/CameraMoveTrigger.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/GameStartTrigger.h"

namespace {

using engine::Vec3;

void ExpectAt(Vec3 actual, Vec3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A car (a plain object, or a driven body), the point ahead of it the camera looks at, and the
// camera 5 up and 10 behind, made once the car and the point stand.
struct CameraScene : VehicleScene {
    engine::GameObject* car;
    engine::GameObject* lookAt;
    CameraControl* camera;

    // A driven car is a body tagged "Player", floating at rest.
    explicit CameraScene(bool driven = false) {
        car = driven ? &Body("Car", {}, kCarMass, "Player")->gameObject() : object("Car");
        lookAt = object("LookAt", &car->transform());
        lookAt->transform().setLocalPosition({0, 0, 10});
        engine::GameObject* o = object("Camera");
        o->setActive(false);  // made once its references are set
        o->transform().setPosition(car->transform().position() + Vec3{0, 5, -10});
        camera = o->addComponent<CameraControl>();
        camera->mCarController = car;
        camera->mLookAt = lookAt;
        o->setActive(true);
    }

    Vec3 CameraAt() const { return camera->transform().position(); }
    // Whether the camera's forward axis points at the look-at point.
    bool LooksAtTarget() const {
        const Vec3 toTarget = (lookAt->transform().position() - CameraAt()).normalized();
        return Vec3::dot(camera->transform().forward(), toTarget) > 0.9999f;
    }
};

}  // namespace

TEST(CameraControl, KeepsItsOffsetAndLooksAtItsTarget) {
    CameraScene scene;
    EXPECT_TRUE(scene.LooksAtTarget());
    ExpectAt(scene.camera->mOffset, {0, 5, -10}, 1e-5f);
    scene.car->transform().setPosition({3, 0, 20});
    scene.frames(1);
    ExpectAt(scene.CameraAt(), {3, 5, 10}, 1e-4f);
    EXPECT_TRUE(scene.LooksAtTarget());

    scene.camera->SetFixX(true);
    scene.car->transform().setPosition({-4, 0, 30});
    scene.frames(1);
    ExpectAt(scene.CameraAt(), {0, 5, 20}, 1e-4f, "on x = 0 whatever the car's x");

    // Without its look-at it keeps the way it faces.
    scene.camera->SetUpdateLookat(false);
    const engine::Quat facing = scene.camera->transform().rotation();
    scene.car->transform().setPosition({0, 0, 60});
    scene.frames(1);
    EXPECT_NEAR(engine::Quat::dot(scene.camera->transform().rotation(), facing), 1.0f, 1e-5f);
}

// After an interruption the factor grows by twice the frame time: the camera eases back onto
// its follow place within half a second, then stays on it.
TEST(CameraControl, FollowFactorRampsBackWithinHalfASecond) {
    CameraScene scene;
    scene.camera->mFollowFact = 0.0f;
    scene.car->transform().setPosition({0, 0, 30});
    scene.frames(1);
    const float firstShare = (scene.CameraAt().z + 10.0f) / 30.0f;
    EXPECT_NEAR(firstShare, 2.0f / 60.0f, 1e-3f);
    scene.frames(29);
    ExpectAt(scene.CameraAt(), {0, 5, 20}, 1e-3f);

    // A long frame of 0.3 s takes the factor from 0.9 past 1: no clamp, and no lag from then on.
    scene.camera->mFollowFact = 0.9f;
    scene.car->transform().setPosition({0, 0, 50});
    scene.world.runFrame(0.3f);
    EXPECT_NEAR(scene.camera->mFollowFact, 1.5f, 1e-5f);
    ExpectAt(scene.CameraAt(), {0, 5, 40}, 1e-4f);
}

// The player's car drives at 10 m/s through a volume from z = 10 to z = 30: the camera waits
// 0.1 s, eases out to the viewpoint over the move time, and goes back to following on leaving.
TEST(CameraMoveTrigger, MovesToTheViewpointAfterATenthAndHandsBackOnLeaving) {
    CameraScene scene(true);
    scene.camera->SetUpdateLookat(false);
    engine::GameObject* volume = scene.object("Volume");
    volume->transform().setPosition({0, 0, 20});
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize({10, 4, 20});
    box->setTrigger(true);
    auto* move = volume->addComponent<CameraMoveTrigger>();
    move->mCameraControl = scene.camera;
    move->mCameraPos = scene.object("Viewpoint");
    move->mCameraPos->transform().setPosition({20, 10, 20});
    move->mMoveTime = 0.5f;
    scene.car->getComponent<engine::RigidBody>()->setVelocity({0, 0, 10});

    ASSERT_TRUE(scene.driver.runUntil([&] { return scene.camera->mIsOutControl; }, 120));
    EXPECT_EQ(scene.camera->mFollowFact, 0.0f);
    EXPECT_TRUE(scene.camera->mIsUpdateLookat);
    const Vec3 from = scene.CameraAt();
    const Vec3 viewpoint{20, 10, 20};
    scene.frames(5);  // held where it was for the first tenth
    ExpectAt(scene.CameraAt(), from, 1e-4f, "held");
    // Halfway through the move the circular ease-out has covered about 0.87 of the way.
    scene.frames(16);
    const float share = (scene.CameraAt().x - from.x) / (viewpoint.x - from.x);
    EXPECT_NEAR(share, engine::evaluateEase(engine::Ease::OutCirc, 0.5f), 0.06f);
    scene.frames(25);
    ExpectAt(scene.CameraAt(), viewpoint, 1e-3f, "at the viewpoint");
    EXPECT_TRUE(scene.LooksAtTarget());

    ASSERT_TRUE(scene.driver.runUntil([&] { return !scene.camera->mIsOutControl; }, 240));
    EXPECT_FALSE(scene.camera->mIsUpdateLookat);  // given back as it was
    scene.frames(31);
    ExpectAt(scene.CameraAt(), scene.car->transform().position() + Vec3{0, 5, -10}, 1e-3f,
             "following again");
}

// The car and the camera stay on their (moving) marks until the race starts; then the car
// drives and the camera eases back onto it.
TEST(GameStartTrigger, HoldsCarAndCameraOnTheirMarksUntilTheRaceStarts) {
    CameraScene scene(true);
    auto* car = scene.car->addComponent<CarControllerForce>();
    car->mRigidBody = scene.car->getComponent<engine::RigidBody>();
    engine::GameObject* carMark = scene.object("StartPath");
    carMark->transform().setPosition({5, 0, 0});
    carMark->transform().setRotation(engine::Quat::euler(0, 90, 0));
    engine::GameObject* cameraMark = scene.object("CameraPosition");
    cameraMark->transform().setPosition({5, 8, -12});
    engine::GameObject* screen = scene.object("StartScreen");
    engine::AnimatorController controller;
    controller.state("Waiting");
    controller.state("Started");
    controller.transition(engine::AnimatorController::kAnyState, "Started", "StartGame");
    auto* animator = screen->addComponent<engine::Animator>();
    animator->setController(std::move(controller));
    auto* start = screen->addComponent<GameStartTrigger>();
    start->mStartPath = carMark;
    start->mCarControllerForce = car;
    start->mCameraPosition = cameraMark;
    start->mCameraControl = scene.camera;
    start->mAnimator = animator;

    scene.seconds(1.0f);
    EXPECT_TRUE(car->mIsOutofControl);
    EXPECT_TRUE(scene.camera->mIsOutControl);
    carMark->transform().setPosition({6, 0, 1});
    scene.frames(1);
    ExpectAt(scene.car->transform().position(), {6, 0, 1}, 1e-4f, "car on its mark");
    EXPECT_NEAR(engine::Quat::dot(scene.car->transform().rotation(), engine::Quat::euler(0, 90, 0)),
                1.0f, 1e-5f);
    ExpectAt(scene.CameraAt(), {5, 8, -12}, 1e-4f, "camera on its mark");

    start->OnClickPathStart();
    scene.frames(2);
    EXPECT_TRUE(animator->isInState("Started"));

    start->OnClickRaceStart();
    scene.frames(1);
    EXPECT_EQ(screen->getComponent<GameStartTrigger>(), nullptr);
    EXPECT_FALSE(car->mIsOutofControl);
    scene.seconds(1.0f);
    EXPECT_GT(car->mRigidBody->velocity().z, 5.0f);  // the car turned on its mark drives +z
    ExpectAt(scene.CameraAt(), scene.car->transform().position() + scene.camera->mOffset, 1e-3f,
             "camera following");
}
