// PathBigCarCollider: the body contact rules of a big car: it crashes when it runs into another big
// car from behind or touches a police car.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathBigCarCollider : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;
    engine::Ref<engine::Collider> mBigCarCollider;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
