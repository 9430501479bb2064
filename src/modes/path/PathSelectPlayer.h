// PathSelectPlayer: the player's steering. On the path the body follows the drag target;
// a fast swipe past the road's edge launches a flight, in which the drag turns the heading.
// Keys A, D, W and S steer and change speed on a desktop.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class PathPlayer;

class PathSelectPlayer : public engine::Component {
  public:
    // A swipe launches only when the target moved further than this toward the edge in a frame.
    static constexpr float kSwipeLaunchStep = 0.3f;
    // Launches are refused at or before this distance from the start.
    static constexpr float kLaunchMinDistance = 120.0f;

    engine::Ref<PathPlayer> mPathPlayer;
    float mMoveTargetX = 0.0f;  // the body's wanted offset is 1.5 times this
    float mMoveLastTargerX = 0.0f;
    float mFlyStartPositionX = 0.0f;
    float mFlyMoveTargetX = 0.0f;
    float mPathPlayerPosY = 0.0f;
    float mFlag = 0.0f;
    bool mIsButtonUp = false;

  protected:
    void update() override;

  private:
    bool SteerOnPath(PathPlayer& car, engine::Transform& body, float& offset);
};
