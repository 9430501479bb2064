// PathSmallCarCollider: the body contact rules of a small car: a big car or a police car touching
// it knocks it out.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathSmallCarCollider : public engine::Component {
  public:
    engine::Ref<PathPlayer> mSmallCarPathPlayer;
    engine::Ref<engine::Collider> mSmallCarMeshCollider;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
