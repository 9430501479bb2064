// HitEffectManager: placing and firing the pooled hit effects, and setting wrecks on fire.
// An effect the scene failed to provide is skipped, but for the coin burst, which the manager
// makes itself the first time it is needed.
#include "race/HitEffectManager.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

HitEffectManager* HitEffectManager::mInstance = nullptr;

namespace {

// The pool's element, if the pool has it and it still exists.
engine::ParticleSystem* At(const ParticleList& pool, std::size_t index) {
    return index < pool.size() ? pool[index].get() : nullptr;
}

// The index, or 0 once it has run off the pool.
int Wrapped(int index, const ParticleList& pool) {
    return index >= 0 && index < static_cast<int>(pool.size()) ? index : 0;
}

// The pool's element after index, round to the first after the last; index is updated.
engine::ParticleSystem* Next(const ParticleList& pool, int& index) {
    index = Wrapped(index + 1, pool);
    return At(pool, static_cast<std::size_t>(index));
}

void MoveTo(engine::ParticleSystem* effect, engine::Vec3 position) {
    if (effect) effect->transform().setPosition(position);
}

// Emits the counts from the pool's elements, one count each, starting at element first.
void Burst(const ParticleList& pool, std::size_t first, std::initializer_list<int> counts) {
    std::size_t index = first;
    for (int count : counts) {
        if (engine::ParticleSystem* effect = At(pool, index)) effect->emit(count);
        ++index;
    }
}

// A one-shot fountain of gold coins opening upward, emitted only by HitMoney.
engine::ParticleSystem* MakeCoinBurst(engine::Transform& parent) {
    engine::GameObject* burst = engine::createObject("HitMoney", &parent);
    burst->transform().setEulerAngles({-90, 0, 0});
    auto* coins = burst->addComponent<engine::ParticleSystem>();
    coins->looping = false;
    coins->playOnAwake = false;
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
    return coins;
}

}  // namespace

HitEffectManager::HitEffectManager() {
    mInstance = this;
}

HitEffectManager::~HitEffectManager() {
    if (mInstance == this) mInstance = nullptr;
}

void HitEffectManager::HitBigThing(engine::Vec3 position, int level) {
    engine::ParticleSystem* effect = level == 1 ? Next(mHitBigThing, mHitBigThingIndex)
                                                : Next(mHitBigThing2, mHitBigThingIndex2);
    if (!effect) return;
    effect->transform().setPosition(position);
    effect->play();
}

void HitEffectManager::HitBox(engine::Vec3 position) {
    MoveTo(At(mHitBox, 0), position);
    Burst(mHitBox, 1, {11, 35});
}

void HitEffectManager::HitTrashbin(engine::Vec3 position) {
    MoveTo(At(mHitTrashbin, 0), position);
    Burst(mHitTrashbin, 0, {11, 40, 9, 9});
}

void HitEffectManager::HitHydrant(engine::Vec3 position) {
    mCurrentHydrant = Wrapped(mCurrentHydrant, mHydrant);
    if (engine::ParticleSystem* jet = At(mHydrant, static_cast<std::size_t>(mCurrentHydrant))) {
        jet->transform().setPosition(position);
        jet->gameObject().setActive(true);
        jet->play();
    }
    mCurrentHydrant = Wrapped(mCurrentHydrant + 1, mHydrant);
}

void HitEffectManager::BurnTheCar(const std::vector<engine::Transform*>& fire_points, int number) {
    if (mFireTemplateList.empty()) return;
    std::vector<engine::Transform*> remaining = fire_points;
    std::vector<engine::Transform*> chosen;
    while (static_cast<int>(chosen.size()) < number && !remaining.empty()) {
        const int drawn = engine::Random::range(0, static_cast<int>(remaining.size()));
        chosen.push_back(remaining[static_cast<std::size_t>(drawn)]);
        remaining.erase(remaining.begin() + drawn);
    }
    for (engine::Transform* point : chosen) {
        const int drawn = engine::Random::range(0, static_cast<int>(mFireTemplateList.size()));
        const engine::Prefab& fireTemplate = mFireTemplateList[static_cast<std::size_t>(drawn)];
        if (!point || !fireTemplate) continue;
        engine::GameObject* fire = fireTemplate.instantiate(point);
        fire->transform().setLocalPosition(engine::Vec3{});
        fire->setActive(true);
    }
}

void HitEffectManager::HitMoney(engine::Vec3 position, int count) {
    if (!mHitMoney) mHitMoney = MakeCoinBurst(transform());
    mHitMoney->transform().setPosition(position);
    mHitMoney->emit(count);
}
