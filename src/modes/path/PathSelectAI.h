// PathSelectAI: a named opponent's steering: it weaves near the player at the start, then looks
// ahead with two short rays and moves to a free lane when something is in the way.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class PathPlayer;

class PathSelectAI : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;
    engine::Ref<engine::GameObject> mLeftCheckPoint;
    engine::Ref<engine::GameObject> mRightCheckPoint;
    engine::Ref<engine::GameObject> mLeftBackPoint;
    engine::Ref<engine::GameObject> mRightBackPoint;
    std::uint32_t mLayerMask = 0;  // layers the look-ahead rays can hit
    float mSpeedX = 2.0f;          // lateral speed of lane moves, metres per second
    float flag = -1.0f;
    bool mIsInDistance = false;
    bool mIsPickingPath = false;

    void PickAPath();

  protected:
    void update() override;

  private:
    void Weave(const PathPlayer& player);
};
