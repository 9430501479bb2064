// A block entered by the getaway car, reported alone.
#include "modes/street/PlayerEnterBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/street/StreeManager.h"

void PlayerEnterBlock::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (StreeManager::mInstance) StreeManager::mInstance->PlayerEnter(mStreeBlock.get());
}
