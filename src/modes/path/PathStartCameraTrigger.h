// PathStartCameraTrigger: the start camera cue of a level. The player's first pass brings the
// camera in and lets the opponents start steering.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathCarManager;

class PathStartCameraTrigger : public engine::Component {
  public:
    engine::Ref<PathCarManager> mPathCarManager;
    bool mIsStart = false;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
