// HitTrashbinTrigger: the rubbish burst at the bin, through the hit effects.
#include "modes/street/HitTrashbinTrigger.h"

#include "engine/core/Transform.h"
#include "modes/street/HitEffectManager.h"

void HitTrashbinTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitTrashbin(transform().position());
}
