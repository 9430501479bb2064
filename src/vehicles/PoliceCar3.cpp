// The held-back scene police car's release.
#include "vehicles/PoliceCar3.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "vehicles/PoliceCar.h"

// The timer only enables the animator; the rest waits for the animator's event, which is matched
// by name, so other events pass without effect. References left unset are skipped, and the
// remaining steps still run.
void PoliceCar3::start() {
    invoke("RaceStart", mDelayTime, [this] { RaceStart(); });
}

void PoliceCar3::RaceStart() {
    if (mAnimator) mAnimator->setEnabled(true);
}

void PoliceCar3::OnAnimationFinish() {
    if (mAnimator) mAnimator->setEnabled(false);
    if (mPoliceCar) mPoliceCar->setEnabled(true);
    for (const engine::Ref<engine::GameObject>& object : mActiveList) {
        if (object) object->setActive(true);
    }
}

void PoliceCar3::onAnimationEvent(std::string_view name) {
    if (name == kFinishEvent) OnAnimationFinish();
}
