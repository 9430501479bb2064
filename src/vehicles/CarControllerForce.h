// CarControllerForce: drives a physics car with forces (forward, brake, sideways) from the steering
// commands, and reacts to what its body hits: a heavy front or rear hit takes control away for
// good, throws the car and sets it on fire; lighter bodies are pushed away.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Camera;
class ParticleSystem;
class RigidBody;
class TrailRenderer;
}  // namespace engine

class CarShield;

class CarControllerForce : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidBody;
    float mMaxSpeed = 20.0f;          // m/s forward: no forward force from this speed on
    float mForwardForce = 50000.0f;   // newtons forward while not braking
    float mBreakForce = -50000.0f;    // newtons forward while braking
    engine::Vec3 mCurentForce;        // the force of the last drive step
    float mMaxSideSpeed = 10.0f;      // m/s sideways: no side force from this speed on
    float mSideForce = 5000.0f;       // newtons while steering; its sign is the direction
    float mSideBreakForce = 5000.0f;  // newtons against the last steering after release
    bool mIsOutofControl = false;
    engine::Ref<CarShield> mCarShield;
    std::vector<engine::Ref<engine::TrailRenderer>> mTrailRenderer;  // tyre trails
    bool mIsBreakPush = false;
    bool mIsSidePush = false;
    bool mIsSideBreaking = false;
    std::vector<engine::Ref<engine::ParticleSystem>> mFireList;  // lit when the car burns
    engine::Ref<engine::Camera> mCamera;                         // zoomed in on a heavy hit

    void OnPushMoveLeft();
    void OnPushMoveRight();
    void OnReleaseMove();
    void OnPushBreak();
    void OnReleaseBreak();

    // Takes control away for good (a big thing hit the car): frees the body, sets it on fire and
    // stops the tyre trails.
    void OutOfContorl();
    void FireTheCar();
    // Zooms the camera in at once and back out after focus_time seconds.
    void FocusTheCar(float focus_time);

  protected:
    // The drive runs at each physics step, so the push per second does not depend on the frame
    // rate and slow motion slows it with the rest of the physics.
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};
