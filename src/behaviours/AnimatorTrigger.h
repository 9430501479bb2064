// AnimatorTrigger: lets a button fire a named trigger on an animation state machine.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class AnimatorTrigger : public engine::Component {
  public:
    engine::Ref<engine::Animator> mAnimator;

    void OnClickTriggerAnimator(const std::string& trigger);
};
