// The body contact rule of a small car: a big car or a police car touching it wrecks it, after
// the finish too.
#include "modes/path/PathSmallCarCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

void PathSmallCarCollider::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& hit = collision.collider->gameObject();
    if (mSmallCarPathPlayer && (hit.compareTag("BigThing") || hit.compareTag("Police")))
        PathRace::CrashResponse(*mSmallCarPathPlayer, RaceRules::kHeavyCrash);
}
