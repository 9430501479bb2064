// CarController: drives a physics car by setting its velocity from accelerations (forward,
// braking, sideways) under speed caps; the car never climbs by its own drive. A heavy front or
// rear hit takes control away for good, throws the car and sets it on fire.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

class CarController : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidBody;
    float mMaxSpeed = 10.0f;  // m/s forward
    float mCurrentVelocity = 0.0f;
    float mCurrentAcculate = 10.0f;       // m/s^2 forward
    float mCurrentBreakAcculate = 20.0f;  // m/s^2 while braking
    engine::Vec3 mCurrentSpeed;           // the velocity set last
    float mMaxSideSpeed = 10.0f;
    float mCurrentSideVelocity = 0.0f;
    float mCurrentSideAcculate = 10.0f;  // its sign is the steering direction
    float mCurrentSideBreakAcculate = 20.0f;
    bool mIsOutofControl = false;
    bool mIsBreakPush = false;
    bool mIsSidePush = false;
    std::vector<engine::Ref<engine::ParticleSystem>> mFireList;

    void OnPushMoveLeft();
    void OnPushMoveRight();
    void OnReleaseMove();
    void OnPushBreak();
    void OnReleaseBreak();
    void FireTheCar();

  protected:
    // At each physics step, on the step's time, like the force-driven car.
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};
