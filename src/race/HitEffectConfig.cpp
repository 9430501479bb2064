// HitEffectConfig: the singleton slot of the shared hit tuning and its random offset draw.
#include "race/HitEffectConfig.h"

#include "engine/core/Random.h"

HitEffectConfig* HitEffectConfig::mInstance = nullptr;

HitEffectConfig::HitEffectConfig() {
    mInstance = this;
}

HitEffectConfig::~HitEffectConfig() {
    if (mInstance == this) mInstance = nullptr;
}

engine::Vec3 HitEffectConfig::RandomOffset(engine::Vec3 corner1, engine::Vec3 corner2) {
    return {engine::Random::range(corner1.x, corner2.x),
            engine::Random::range(corner1.y, corner2.y),
            engine::Random::range(corner1.z, corner2.z)};
}
