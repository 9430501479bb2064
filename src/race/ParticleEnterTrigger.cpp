// ParticleEnterTrigger: moving the prop's effect to it and playing it.
#include "race/ParticleEnterTrigger.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void ParticleEnterTrigger::OnPlayerHit() {
    if (!mParticle) return;
    mParticle->transform().setPosition(transform().position());
    mParticle->play();
}
