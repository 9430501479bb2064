// TrackTriggerSpeedDown: a slow-down pad of the track: every time the player's car enters it,
// its speed factor eases down to the pad's target.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class TrackTriggerSpeedDown : public engine::Component {
  public:
    float mTargetSpeed = 0.5f;  // speed factor
    float mTime = 0.3f;         // seconds to reach it

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
