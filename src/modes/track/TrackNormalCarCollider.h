// TrackNormalCarCollider: the contact rule of a traffic car's body: the first hit by the player,
// an opponent or a police car knocks it out for good, and the car that hit it gets the kill.
#pragma once

#include "engine/core/Component.h"

class TrackNormalCar;
class TrackRotationDetector;

class TrackNormalCarCollider : public engine::Component {
  public:
    static constexpr float kHitForce = 1000.0f;
    static constexpr float kHitRadius = 10.0f;

    engine::Ref<TrackNormalCar> mTrackNormalCar;
    engine::Ref<TrackRotationDetector> mTrackRotationDetector;  // may be absent

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
