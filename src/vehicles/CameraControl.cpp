// CameraControl: the follow blend and the look at the target, after the cars have moved.
#include "vehicles/CameraControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// The follow factor grows by this per second after an interruption: back to 1 in half a second.
constexpr float kFollowRampPerSecond = 2.0f;
}  // namespace

void CameraControl::SetFixX(bool fix) {
    mIsFixX = fix;
}

void CameraControl::SetUpdateLookat(bool fix) {
    mIsUpdateLookat = fix;
}

void CameraControl::awake() {
    if (mCarController) mOffset = transform().position() - mCarController->transform().position();
    LookAtTarget();
}

void CameraControl::lateUpdate() {
    if (!mIsUpdate) return;
    if (!mIsOutControl && mCarController) {
        engine::Vec3 target = mCarController->transform().position() + mOffset;
        if (mIsFixX) target.x = 0.0f;
        if (mFollowFact < 1.0f) mFollowFact += kFollowRampPerSecond * engine::Time::deltaTime();
        transform().setPosition(engine::Vec3::lerp(transform().position(), target,
                                                   std::clamp(mFollowFact, 0.0f, 1.0f)));
    }
    if (mIsUpdateLookat) LookAtTarget();
}

void CameraControl::LookAtTarget() {
    if (mLookAt) transform().lookAt(mLookAt->transform().position());
}
