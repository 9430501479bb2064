// SmoothMove: drag to slide an object along one of its local axes, with inertia that runs out
// after release and limits it slows down against.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class SmoothMove : public engine::Component {
  public:
    enum class ActionAxis : int { x = 0, y = 1, z = 2 };

    ActionAxis mOperationAxis = ActionAxis::y;  // which pointer axis drives it: x, else y
    float mSensibility = 1.0f;
    float mMoveSpeed = 0.0f;
    float mLerpSpeed = 0.0f;
    float mMaxAxisSpeed = 0.0f;
    float mMinValue = -3.0f;
    float mMaxValue = 3.0f;
    ActionAxis mMoveAxis = ActionAxis::x;  // the local axis it slides along
    bool mIsInversAxis = false;
    int mLastTouch = 0;
    float mSpeed = 0.0f;
    float mHoldTimer = 0.0f;  // held frames
    float mAxisOperation = 0.0f;

    void moveFunction();
    void speedSlowDown();

  protected:
    void update() override;
};

// The unit vector of a local axis, and a position's coordinate along it.
engine::Vec3 AxisVector(int axis);
float AxisCoordinate(engine::Vec3 v, int axis);
// The shared multi-finger rule: a gesture with two or more fingers stops the motion until every
// finger is lifted. True when this frame's motion is stopped.
bool StopsForMultiTouch(int& lastTouch);
