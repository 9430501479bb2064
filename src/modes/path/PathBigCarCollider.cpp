// The body contact rules of a big car: running into another big car from behind, or touching a
// police car, wrecks it. They hold after the finish too.
#include "modes/path/PathBigCarCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

void PathBigCarCollider::onCollisionEnter(const engine::Collision& collision) {
    PathPlayer* self = mPathPlayer.get();
    if (!self) return;
    const engine::Collider& other = *collision.collider;
    if (other.gameObject().compareTag("BigThing")) {
        const auto* rule = other.getComponent<PathBigCarCollider>();
        if (rule && rule->mPathPlayer &&
            self->mDistanceTravelled < rule->mPathPlayer->mDistanceTravelled)
            PathRace::CrashResponse(*self, RaceRules::kHeavyCrash);
    } else if (other.gameObject().compareTag("Police")) {
        PathRace::CrashResponse(*self, RaceRules::kHeavyCrash);
    }
}
