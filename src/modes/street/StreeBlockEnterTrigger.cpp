// A block entered by the getaway car.
#include "modes/street/StreeBlockEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "modes/street/StreeManager.h"

void StreeBlockEnterTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Log::info("检测到了玩家");
    if (StreeManager::mInstance) StreeManager::mInstance->PlayerEnter(mStreeBlock.get());
    // Chase police come with the dispatcher, after the first level won.
}
