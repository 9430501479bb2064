// CarSideHitTrigger: counting what is inside and switching the sparks.
#include "vehicles/CarSideHitTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

// Counting keeps the sparks on until the last collider leaves: two in and one out leaves 1. Both
// handlers must skip the same tag, or the count would drift.
void CarSideHitTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Trigger")) return;
    ++mTriggerCount;
    if (mParticle) mParticle->gameObject().setActive(true);
}

void CarSideHitTrigger::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Trigger")) return;
    --mTriggerCount;
    if (mTriggerCount <= 0 && mParticle) mParticle->gameObject().setActive(false);
}
