// RotateSelf: spins an object at constant rates about its local axes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

class RotateSelf : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mTransform;  // the object to spin
    engine::Vec3 mSpeed;                         // degrees per second about each local axis

  protected:
    void update() override;

  private:
    // Euler angles are kept here: read back from a rotation they may come out as another,
    // equivalent triple, and adding rates to that one would turn the object the wrong way.
    engine::Vec3 angles_;
    engine::Quat written_{0, 0, 0, 0};
};
