// SmoothRotate: frame-based drag turning with inertia.
#include "behaviours/SmoothRotate.h"

#include "behaviours/SmoothMove.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

// Turns the target by mSpeed, which a drag sets and speedSlowDown lets run out. A press counts
// only after OnStartRotate, and the release clears that flag, so the next drag needs a new start.
// A stop for several fingers zeroes the speed and skips the rest of the frame.
void SmoothRotate::update() {
    if (StopsForMultiTouch(mLastTouch)) {
        mSpeed = 0.0f;
        return;
    }
    const bool held = engine::Input::getMouseButton(0);
    if (held && mIsStartRotate) mHoldTimer += 1.0f;
    // The count rises before this test, so turning begins on the fourth held frame: 1, 2, 3, then
    // 4 > 3.
    if (held && mHoldTimer > 3.0f && mIsStartRotate) {
        float a = engine::Input::getAxis(mOperationAxis == ActionAxis::x ? "Mouse X" : "Mouse Y");
        if (mIsInversAxis) a = -a;
        mAxisOperation = a;
        mSpeed = engine::clamp(a * mSensibility, -mMaxAxisSpeed, mMaxAxisSpeed);
        mHoldTimer += 1.0f;
    } else {
        speedSlowDown();
    }
    if (engine::Input::getMouseButtonUp(0)) {
        mIsStartRotate = false;
        mHoldTimer = 0.0f;
    }
    if (mTarget) {
        mTarget->transform().rotate(AxisVector(static_cast<int>(mMoveAxis)) * (mSpeed * mMoveSpeed),
                                    engine::Space::Self);
    }
}

void SmoothRotate::speedSlowDown() {
    mSpeed = engine::lerp(mSpeed, 0.0f, engine::Time::deltaTime() * mLerpSpeed);
}
