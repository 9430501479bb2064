// PoliceFrontHitPlayer: the volume at a chase police car's front. Whatever it meets, the car
// bounces back and is held at the bounce velocity for a quarter of a second, and the getaway car
// is shoved to one side.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class PoliceFrontHitPlayer : public engine::Component {
  public:
    static constexpr float kPauseSeconds = 0.25f;

    engine::Ref<engine::RigidBody> mRigidbody;  // the police car's body
    engine::Vec3 mVelocity;                     // the bounce velocity held
    bool mIsPause = false;
    float mPauseTime = 0.0f;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void lateUpdate() override;

  private:
    void Bounce();
};
