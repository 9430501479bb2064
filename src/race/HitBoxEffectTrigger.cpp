// HitBoxEffectTrigger: the box burst at the box, through the hit effects.
#include "race/HitBoxEffectTrigger.h"

#include "engine/core/Transform.h"
#include "race/HitEffectManager.h"

void HitBoxEffectTrigger::OnPlayerHit() {
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBox(transform().position());
}
