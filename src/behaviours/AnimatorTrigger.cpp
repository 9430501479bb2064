// AnimatorTrigger.
#include "behaviours/AnimatorTrigger.h"

// Passes the caller's trigger name on to mAnimator, or does nothing while none is set.
void AnimatorTrigger::OnClickTriggerAnimator(const std::string& trigger) {
    if (mAnimator) mAnimator->setTrigger(trigger);
}
