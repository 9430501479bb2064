// PathSelectPolice: a police car chases the player from behind and, once ahead, slows down and
// drifts into the player's lane.
#pragma once

#include "engine/core/Component.h"

class PathPlayer;

class PathSelectPolice : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;
    float mSpeedX = 1.0f;

  protected:
    void update() override;
};
