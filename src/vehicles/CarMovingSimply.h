// CarMovingSimply: pushes a physics car forward with a constant force under a speed cap, until
// something takes its control away for good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class CarMovingSimply : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidBody;
    float mSpeed = 15.0f;                       // m/s, the cap on the body's speed
    engine::Vec3 mForce{0.0f, 0.0f, 10000.0f};  // newtons
    bool mIsOutofControl = false;

  protected:
    // At each physics step, like the other car controllers.
    void fixedUpdate() override;
};
