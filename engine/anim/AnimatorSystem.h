// AnimatorSystem: the service that advances every enabled animator once per frame in the
// tweens-and-animation step, on scaled frame time.
#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineService {
  public:
    // The current world's animator service, added if missing.
    static AnimatorSystem& current();

    void add(Animator& animator);
    void remove(Animator& animator);

    void animate(float dt) override;

  private:
    // Removal leaves an empty slot, so animators may come and go while others advance.
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
