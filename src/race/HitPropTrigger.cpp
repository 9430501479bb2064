// HitPropTrigger: the player's-car test every breakable prop shares.
#include "race/HitPropTrigger.h"

#include "engine/core/GameObject.h"

void HitPropTrigger::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Player")) OnPlayerHit();
}
