// TrackPlayerOtherCollider: the contact rule of an opponent's body: the player or a traffic car
// knocks it out, and the player is credited with the kill.
#pragma once

#include "engine/core/Component.h"

class TrackPlayerOther;

class TrackPlayerOtherCollider : public engine::Component {
  public:
    static constexpr float kPlayerHitForce = 10000.0f;
    static constexpr float kHitRadius = 10.0f;

    engine::Ref<TrackPlayerOther> mTrackPlayerOther;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
