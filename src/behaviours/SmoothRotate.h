// SmoothRotate: drag, starting on a bound control, to turn a target about one of its local
// axes; the turn runs out with inertia after release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SmoothRotate : public engine::Component {
  public:
    enum class ActionAxis : int { x = 0, y = 1, z = 2 };

    engine::Ref<engine::GameObject> mTarget;
    ActionAxis mOperationAxis = ActionAxis::y;
    float mSensibility = 1.0f;
    float mMoveSpeed = 0.0f;
    float mLerpSpeed = 0.0f;
    float mMaxAxisSpeed = 0.0f;
    ActionAxis mMoveAxis = ActionAxis::x;
    bool mIsInversAxis = false;
    int mLastTouch = 0;
    float mSpeed = 0.0f;
    float mHoldTimer = 0.0f;
    float mAxisOperation = 0.0f;
    bool mIsStartRotate = false;

    // Bound to a pointer-down on the control that starts turning.
    void OnStartRotate() { mIsStartRotate = true; }
    void speedSlowDown();

  protected:
    void update() override;
};
