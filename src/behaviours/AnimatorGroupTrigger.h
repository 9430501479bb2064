// AnimatorGroupTrigger: one component shared by a group of buttons so that one panel shows at
// a time: the panel shown last hides, the next one shows.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class AnimatorGroupTrigger : public engine::Component {
  public:
    engine::Ref<engine::Animator> mAnimator;  // the state machine shown last
    std::string mTiggerShow = "Show";
    std::string mTiggerHide = "Hide";

    void OnClickTriggerAnimator(engine::Animator* next);
};
