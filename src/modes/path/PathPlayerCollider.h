// PathPlayerCollider: the body contact rules of the player's car: police cars it touches are
// knocked out; touching the ground ends the race.
#pragma once

#include "engine/core/Component.h"

class PathPlayer;

class PathPlayerCollider : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void HitPolice(PathPlayer& self, const engine::Collider& other);
};
