// AnimatorGroupTrigger.
#include "behaviours/AnimatorGroupTrigger.h"

// Hides the remembered animator before storing next; a null next only hides the current one.
void AnimatorGroupTrigger::OnClickTriggerAnimator(engine::Animator* next) {
    if (mAnimator) mAnimator->setTrigger(mTiggerHide);
    mAnimator = next;
    if (mAnimator) mAnimator->setTrigger(mTiggerShow);
}
