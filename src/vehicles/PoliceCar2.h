// PoliceCar2: a scene police car that comes down the street (−z) against the player's car and,
// once less than kStopDistance from it along the street, skids and spins across the road as a
// road block. It never drives again after that.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class PoliceCar2 : public engine::Component {
  public:
    static constexpr float kStopDistance = 60.0f;  // metres along the street
    static constexpr float kStopForce = 100000.0f;
    static constexpr int kStopTorqueMin = 150000;  // the spin's torque, drawn up to the max
    static constexpr int kStopTorqueMax = 350000;  // (not included)

    engine::Ref<engine::GameObject> mPlayer;  // the player car
    engine::Ref<engine::RigidBody> mRigidBody;
    float mMaxSpeed = 30.0f;
    float mCurrentMaxSpeed = 30.0f;
    float mForwardForce = 100000.0f;
    engine::Vec3 mCurentForce;
    engine::Vec2 mSideForce{2000.0f, 7000.0f};
    bool mIsOutofControl = false;

  protected:
    void update() override;
    void fixedUpdate() override;
};
