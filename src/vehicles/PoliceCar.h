// PoliceCar: a police car placed in a scene that chases the force-driven car along the street
// (+z). It drives under its speed limit, its side volume steers it into the player's car, a
// side contact with the player shoves both apart, and a heavy body meeting its front or rear
// throws it out of the chase. Once out of control it never drives again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class CarControllerForce;

class PoliceCar : public engine::Component {
  public:
    // A ram takes this much off the rammed force car's limit (m/s), for kSlowSeconds.
    static constexpr float kRamSlowDown = 5.0f;
    static constexpr float kSlowSeconds = 2.0f;

    engine::Ref<engine::RigidBody> mRigidBody;
    float mMaxSpeed = 30.0f;
    float mCurrentMaxSpeed = 30.0f;
    float mForwardForce = 100000.0f;
    engine::Vec3 mCurentForce;  // x: the push toward the player, set by the side volume
    engine::Vec2 mSideForce{2000.0f, 7000.0f};  // range of that push, newtons
    bool mIsOutofControl = false;

    // Also the big things' volumes call it.
    void OutOfContorl();
    // Sends the two cars apart across the street at vel_split m/s each.
    void checkSideCollision(const engine::Collision& collision, float vel_split);

    // The drive both scene police kinds share, once a physics step: the continuous force
    // (force x, force y, direction × forwardForce), the forward part dropped once the speed
    // along direction (+1 up the street, −1 down it) reaches maxSpeed.
    static void Drive(engine::RigidBody& body, engine::Vec3 force, float forwardForce,
                      float maxSpeed, float direction);

  protected:
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onDestroy() override;

  private:
    void SlowDown(CarControllerForce& car);
    void GiveBackSpeed();

    // What the last rams took off the force car's limit and is still to be given back.
    engine::Ref<CarControllerForce> mSlowedCar;
    float mTakenSpeed = 0.0f;
};
