// PathAICollider: the body contact rules of a named opponent: rammed from behind by the player or
// another opponent it crashes; it knocks out police, big and small cars it hits.
#pragma once

#include "engine/core/Component.h"

class PathPlayer;

class PathAICollider : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathAI;

    // The index in the manager's list of the last car tagged "Player" (0 when none).
    int FindPlayerCar() const;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void HitByPlayer(PathPlayer& self);
};
