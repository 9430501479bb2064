// PathCarTyreTail: the tyre trails of a car, kept under its wheels and shown only while the
// race runs and the car is on the road.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class PathPlayer;

class PathCarTyreTail : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> mWheelTransform;      // one per trail
    std::vector<engine::Ref<engine::GameObject>> mWheelTailTransform;  // the trails
    engine::Ref<PathPlayer> mPathPlayer;
    bool mIsCarFly = false;

  protected:
    void update() override;
};
