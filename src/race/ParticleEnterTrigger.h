// ParticleEnterTrigger: a prop with an effect of its own; the player's car hitting it plays the
// effect at the prop.
#pragma once

#include "engine/core/Ref.h"
#include "race/HitPropTrigger.h"

namespace engine {
class ParticleSystem;
}

class ParticleEnterTrigger : public HitPropTrigger {
  public:
    engine::Ref<engine::ParticleSystem> mParticle;

  protected:
    void OnPlayerHit() override;
};
