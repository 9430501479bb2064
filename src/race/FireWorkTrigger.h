// FireWorkTrigger: a firework volume. Each time the player's car enters it, the firework goes
// off five times in quick succession at random spots round the place it was set up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class ParticleSystem;
}

class FireWorkTrigger : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> mFireWork;
    engine::Vec3 mPosition;  // where the firework was before the first frame

  protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    static engine::Coroutine FireFiveTimes(FireWorkTrigger* self);
    void Fire();
};
