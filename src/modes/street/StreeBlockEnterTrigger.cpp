// A block entered by the getaway car.
#include "modes/street/StreeBlockEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"

void StreeBlockEnterTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::Log::info("检测到了玩家");
    StreeManager* street = StreeManager::mInstance;
    if (street) street->PlayerEnter(mStreeBlock.get());
    // No chase police until the player has won a level.
    if (street && street->mStreeBlockStart && street->mStreeBlockStart->mIsFirstPlay != 0 &&
        PoliceManager::mInstance)
        PoliceManager::mInstance->TryToCreatChasePolice();
}
