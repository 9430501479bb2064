// The road-block call.
#include "modes/street/TriggerPoliceCreateBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/street/PoliceManager.h"

// Each entry of an object tagged Player asks the police manager for one try; earlier entries are
// not remembered.
void TriggerPoliceCreateBlock::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player") && PoliceManager::mInstance)
        PoliceManager::mInstance->TryToCreatBlockPolice();
}
