// TrackTriggerSpeedUp: a boost pad of the track: the player's car entering it speeds up for a
// while, and the pad is spent.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class TrackTriggerSpeedUp : public engine::Component {
  public:
    float mUpFact = 1.5f;
    float mTime = 5.0f;  // seconds held

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
