// PathSpeedUpTrigger: a boost zone of a level: the player or an opponent entering it runs at double
// speed for five seconds.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathSpeedUpTrigger : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
