// CarShield: half a second of shield per hit.
#include "vehicles/CarShield.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kShieldSeconds = 0.5f;
}

void CarShield::ShowShield() {
    if (mShield) mShield->play();
    mCount = kShieldSeconds;
}

// Stopped again each frame while the count stays below 0, as something else may play it.
void CarShield::update() {
    mCount -= engine::Time::deltaTime();
    if (mCount < 0.0f && mShield) mShield->stop();
}
