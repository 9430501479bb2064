// KeepEulerAngles: holds the object's world orientation fixed while its parent turns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class KeepEulerAngles : public engine::Component {
  public:
    engine::Vec3 mEulerAngle;  // world Euler angles, degrees

  protected:
    void update() override;
};
