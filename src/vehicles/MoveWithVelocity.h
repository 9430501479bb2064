// MoveWithVelocity: a moving obstacle that, once set off, keeps its body at a fixed velocity
// every frame, whatever hits it. It waits paused until its trigger releases it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class MoveWithVelocity : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidbody;
    engine::Vec3 mVelocity;  // m/s
    bool mIsPause = true;

  protected:
    void update() override;
};
