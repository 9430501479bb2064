// CarShield: the shield effect a car shows for half a second after each hit it survives. A
// shield that plays from the start stops after 5 seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class CarShield : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> mShield;
    float mCount = 5.0f;  // seconds left before the shield stops

    void ShowShield();

  protected:
    void update() override;
};
