// The hit effects: a money burst is a one-shot fountain of gold coins that removes itself.
#include "modes/street/HitEffectManager.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

// Publishes the most recently constructed manager through mInstance and builds coin bursts on
// demand. HitMoney creates a child object, sets up its particle system, emits the coins at once
// and schedules the object's removal.
HitEffectManager* HitEffectManager::mInstance = nullptr;

namespace {
// Outlasts the longest coin lifetime of 1.2 seconds, so no coin is cut off in flight.
constexpr float kBurstLifetimeSeconds = 1.5f;
}

HitEffectManager::HitEffectManager() {
    mInstance = this;
}

HitEffectManager::~HitEffectManager() {
    // A newer manager may already have taken the pointer, and it must survive this one's
    // destruction.
    if (mInstance == this) mInstance = nullptr;
}

void HitEffectManager::HitMoney(engine::Vec3 position, int count) {
    engine::GameObject* burst = world().createObject("HitMoney", &transform());
    burst->transform().setPosition(position);
    burst->transform().setEulerAngles({-90, 0, 0});  // the cone opens upward
    auto* coins = burst->addComponent<engine::ParticleSystem>();
    coins->looping = false;
    coins->playOnAwake = false;
    // With no continuous emission, the coins come from the emit call alone.
    coins->emissionRate = 0;
    coins->shape = engine::ParticleShape::Cone;
    coins->coneAngle = 35;
    coins->startSpeedMin = 4;
    coins->startSpeedMax = 8;
    coins->startSizeMin = 0.15f;
    coins->startSizeMax = 0.25f;
    coins->startLifetimeMin = 0.8f;
    coins->startLifetimeMax = 1.2f;
    coins->gravityModifier = 1;
    coins->startColor = engine::Color::rgb255(255, 205, 60);
    coins->endColor = engine::Color{1.0f, 0.8f, 0.2f, 0.0f};
    coins->emit(count);
    world().destroy(burst, kBurstLifetimeSeconds);
}
