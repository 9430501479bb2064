// Removing the oldest block behind the getaway car.
#include "modes/street/StreeBlockDeleteTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/street/StreeManager.h"

void StreeBlockDeleteTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (StreeManager::mInstance) StreeManager::mInstance->DeleteLastBlock();
}
