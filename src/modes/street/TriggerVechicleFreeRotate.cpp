// Releasing a car a big thing reaches.
#include "modes/street/TriggerVechicleFreeRotate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "race/HitEffectManager.h"

// Answers only the BigThing tag: releases the body, if there is one, and shows the impact at this
// volume's position. The car is neither pushed nor marked dead.
void TriggerVechicleFreeRotate::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("BigThing")) return;
    if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitBigThing(transform().position(), 1);
}
