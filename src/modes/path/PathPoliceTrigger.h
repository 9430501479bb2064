// PathPoliceTrigger: the trigger volume of a police car: cars entering it are slowed, and the
// police car or the entering car crashes.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathPoliceTrigger : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPolicePathPlayer;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
