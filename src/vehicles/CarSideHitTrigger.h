// CarSideHitTrigger: a volume along a car's side that throws sparks while anything but another
// volume scrapes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class CarSideHitTrigger : public engine::Component {
  public:
    int mTriggerCount = 0;                          // colliders inside now
    engine::Ref<engine::ParticleSystem> mParticle;  // the sparks

  protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
