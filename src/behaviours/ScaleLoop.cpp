// ScaleLoop: an endless two-step scale sequence on the target.
#include "behaviours/ScaleLoop.h"

#include "engine/tween/Tweens.h"

// Tweens the target to the absolute local scale mScale, then to one whatever its scale was before;
// with no target set, no sequence is made.
void ScaleLoop::start() {
    if (!mTarget) return;
    engine::Transform& t = mTarget->transform();
    engine::sequence(*mTarget)
        .append(engine::tweenLocalScale(t, engine::Vec3::one() * mScale, mTime)
                    .setEase(engine::Ease::OutCirc))
        .append(
            engine::tweenLocalScale(t, engine::Vec3::one(), mTime).setEase(engine::Ease::InCirc))
        .setLoops(-1);
}
