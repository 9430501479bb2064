// HitPropTrigger: the base of the breakable props of a block or track. A prop reacts each time
// a collider tagged "Player" starts touching its collider, and to nothing else.
#pragma once

#include "engine/core/Component.h"

class HitPropTrigger : public engine::Component {
  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
    // What the prop does when the player's car hits it.
    virtual void OnPlayerHit() = 0;
};
