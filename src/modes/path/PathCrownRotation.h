// PathCrownRotation: spins the leader's crown about its own y axis, a fixed step per frame.
#pragma once

#include "engine/core/Component.h"

class PathCrownRotation : public engine::Component {
  public:
    float mRotateSpeed = 3.0f;  // degrees per frame

  protected:
    void update() override;
};
