// PathAITrigger: the trigger volume in front of a named opponent: cars entering it slow it, are
// pushed ahead, or are knocked out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathAITrigger : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathAI;
    float flag = 0.5f;
    bool mIsMiddleTrigger = false;
    bool mIsOutTrigger = false;
    engine::Vec3 mNewLocalPosition;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
