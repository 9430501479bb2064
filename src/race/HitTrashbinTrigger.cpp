// HitTrashbinTrigger: the rubbish burst at the bin, through the hit effects.
#include "race/HitTrashbinTrigger.h"

#include "engine/core/Transform.h"
#include "race/HitEffectManager.h"

void HitTrashbinTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitTrashbin(transform().position());
}
