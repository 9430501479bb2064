// The body contact rule of a police car: of two police cars that touch, the one behind has run
// into the other and crashes. Side by side (equal distances) neither does, as with opponents.
#include "modes/path/PathPoliceCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

void PathPoliceCollider::onCollisionEnter(const engine::Collision& collision) {
    PathPlayer* self = mPathPolice.get();
    const auto* rule = collision.collider->getComponent<PathPoliceCollider>();
    if (!self || self->mIsOutofControl || !rule || !rule->mPathPolice) return;
    if (self->mDistanceTravelled < rule->mPathPolice->mDistanceTravelled)
        PathRace::CrashResponse(*self, RaceRules::kLightCrash);
}
