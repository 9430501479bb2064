// PathCarTyreRotate: spins a wheel model 10 degrees a frame about its own x axis while the race
// runs (a fixed step per frame, whatever the frame rate).
#pragma once

#include "engine/core/Component.h"

class PathCarTyreRotate : public engine::Component {
  public:
    static constexpr float kDegreesPerFrame = 10.0f;

  protected:
    void update() override;
};
