// CarFrontHitTrigger: the heavy front hit.
#include "vehicles/CarFrontHitTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "race/HitEffectManager.h"

namespace {
constexpr float kHeavyMassRatio = 5.0f;  // strictly more than this many times the car's mass
}  // namespace

void CarFrontHitTrigger::onTriggerEnter(engine::Collider& other) {
    const engine::RigidBody* body = other.attachedRigidBody();
    if (!body || !mRigidBody || !(body->mass() > kHeavyMassRatio * mRigidBody->mass())) return;
    mRigidBody->setConstraints(engine::FreezeNone);
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitBigThing(transform().position(), 1);
}
