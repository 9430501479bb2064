// HitHydrantTrigger: a water jet at the hydrant, through the hit effects.
#include "modes/street/HitHydrantTrigger.h"

#include "engine/core/Transform.h"
#include "modes/street/HitEffectManager.h"

void HitHydrantTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitHydrant(transform().position());
}
