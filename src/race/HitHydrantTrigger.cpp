// HitHydrantTrigger: a water jet at the hydrant, through the hit effects.
#include "race/HitHydrantTrigger.h"

#include "engine/core/Transform.h"
#include "race/HitEffectManager.h"

void HitHydrantTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitHydrant(transform().position());
}
