// SmoothMove: frame-based drag sliding with inertia.
#include "behaviours/SmoothMove.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"

// Turns a held drag into a speed along one local axis and lets that speed die away afterwards.
// Each frame update hands over to moveFunction unless the press is over the interface;
// moveFunction sets mSpeed from the pointer or has speedSlowDown ease it toward zero, then moves
// the object by it.
engine::Vec3 AxisVector(int axis) {
    if (axis == 0) return engine::Vec3::right();
    if (axis == 1) return engine::Vec3::up();
    return engine::Vec3::forward();
}

float AxisCoordinate(engine::Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Touch counts of 2, 1, 0, 0 on successive frames return true, true, true, false: motion is free
// again one frame after the last finger lifts.
bool StopsForMultiTouch(int& lastTouch) {
    int touches = engine::Input::touchCount();
    if (touches >= 2 || lastTouch >= 2) {
        // Kept at two or more while any finger of the gesture remains, so lifting one finger of
        // two does not hand the motion back to the other.
        lastTouch = touches == 0 ? 0 : std::max(touches, 2);
        return true;
    }
    if (touches == 0) lastTouch = 0;
    return false;
}

void SmoothMove::update() {
    if (engine::Input::getMouseButton(0) && engine::UiEvents::isPointerOverUi()) {
        engine::Log::info("Clicked on the UI");
        return;
    }
    moveFunction();
}

void SmoothMove::moveFunction() {
    if (StopsForMultiTouch(mLastTouch)) {
        mSpeed = 0.0f;
        return;
    }
    const bool held = engine::Input::getMouseButton(0);
    const int axis = static_cast<int>(mMoveAxis);
    if (held) mHoldTimer += 1.0f;
    // The timer counts held frames, so a press coasts for three frames and steers from the fourth.
    if (held && mHoldTimer > 3.0f) {
        float a = engine::Input::getAxis(mOperationAxis == ActionAxis::x ? "Mouse X" : "Mouse Y");
        if (mIsInversAxis) a = -a;
        mAxisOperation = a;
        float p = AxisCoordinate(transform().localPosition(), axis);
        // At or past a limit only a drag back into the range sets the speed; the position itself
        // is not clamped.
        if ((p > mMinValue && a < 0.0f) || (p < mMaxValue && a > 0.0f)) {
            mSpeed = engine::clamp(a * mSensibility, -mMaxAxisSpeed, mMaxAxisSpeed);
            mHoldTimer += 1.0f;
        } else {
            speedSlowDown();
        }
    } else {
        speedSlowDown();
    }
    if (engine::Input::getMouseButtonUp(0)) mHoldTimer = 0.0f;
    transform().translate(AxisVector(axis) * (mSpeed * mMoveSpeed), engine::Space::Self);
}

void SmoothMove::speedSlowDown() {
    float f = engine::Time::deltaTime() * mLerpSpeed;
    float p = AxisCoordinate(transform().localPosition(), static_cast<int>(mMoveAxis));
    if ((p > mMaxValue && mSpeed < 0.0f) || (p < mMinValue && mSpeed > 0.0f)) f *= 3.0f;
    // With a frame of 0.02 s and mLerpSpeed 5, f is 0.1 and the speed keeps 90 percent.
    mSpeed = engine::lerp(mSpeed, 0.0f, f);
}
