// Freezing the bank's police.
#include "modes/street/BankCarfreezed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"

// When the player's collider enters, each police body still present in the start block's list gets
// every constraint set, so physics no longer moves or turns it; empty references are skipped.
void BankCarfreezed::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || !StreeManager::mInstance ||
        !StreeManager::mInstance->mStreeBlockStart)
        return;
    for (const engine::Ref<engine::RigidBody>& body :
         StreeManager::mInstance->mStreeBlockStart->mPoliceCar) {
        if (body) body->setConstraints(engine::FreezeAll);
    }
}
