// PathFinishCameraTrigger: the finish camera cue, before the finish line. The player's pass
// brings the camera close and arms the finish line; big cars left behind stop where they are.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathCarManager;

class PathFinishCameraTrigger : public engine::Component {
  public:
    engine::Ref<PathCarManager> mPathCarManager;
    bool mIsFinish = false;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
