// PathPoliceCollider: the body contact rule of a police car: of two police cars that touch, the one
// behind crashes.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathPoliceCollider : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPolice;
    engine::Ref<engine::Collider> mPoliceCollider;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
