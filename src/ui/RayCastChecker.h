// RayCastChecker: turns a press of the mouse or a new first touch into a ray through the
// camera, and taps the RayCastItem of the object it hits.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class RayCastChecker : public engine::Component {
  public:
    engine::Ref<engine::Camera> mCamera;

  protected:
    void update() override;
};
