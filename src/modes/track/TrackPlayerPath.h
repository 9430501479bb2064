// TrackPlayerPath: an object that runs round a waypoint circuit at its own speed once the
// circuit's follower is started, and knocks aside the cars that drive into it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CircuitFollower;
class Collider;
}  // namespace engine

class TrackPlayerPath : public engine::Component {
  public:
    static constexpr float kPushForce = 500.0f;
    static constexpr float kPushRadius = 4.0f;

    engine::Ref<engine::CircuitFollower> mCircuitFollower;
    float mDistance = 0.0f;  // along the circuit, metres
    float mSped = 5.0f;      // metres per second
    float mSpeedX = 1.0f;

  protected:
    void lateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};
