// HitBoxEffectTrigger: the box burst at the box, through the hit effects.
#include "modes/street/HitBoxEffectTrigger.h"

#include "engine/core/Transform.h"
#include "modes/street/HitEffectManager.h"

void HitBoxEffectTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBox(transform().position());
}
