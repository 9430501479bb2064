// The shared crash and feedback steps.
#include "race/RaceRules.h"

#include <algorithm>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Vibration.h"
#include "race/HitEffectManager.h"
#include "race/RaceAudio.h"

namespace RaceRules {

void ThrowBody(engine::RigidBody& body, float force, float torque) {
    // A kinematic or constrained body would not fly freely, so both holds are lifted before any
    // force is applied.
    body.setKinematic(false);
    body.setConstraints(engine::FreezeNone);
    const float x = engine::Random::range(-kCrashCentreSpread, kCrashCentreSpread);
    const float z = engine::Random::range(-kCrashCentreSpread, kCrashCentreSpread);
    // The offset is added along world axes, so the blast centre does not turn with a tilted body.
    const engine::Vec3 centre =
        body.transform().position() + engine::Vec3{x, -kCrashCentreDepth, z};
    body.addExplosionForce(force, centre, kCrashRadius, kCrashUpwardsModifier);
    const float tx = engine::Random::range(-torque, torque);
    const float ty = engine::Random::range(-torque, torque);
    const float tz = engine::Random::range(-torque, torque);
    body.addTorque({tx, ty, tz});
    // The blast's level follows the force, with a floor: a quarter of the heavy crash's force
    // plays at 0.5, three quarters at 0.75, and anything stronger than the heavy crash at 1.
    RaceAudio::Play(RaceAudio::Cue::Explosion, body.transform().position(),
                    std::clamp(force / kHeavyCrash.force, 0.5f, 1.0f));
}

void Vibrate() {
    if (DataManager::mInstance && DataManager::mInstance->GetAccountBool("Account.VibrateOn"))
        engine::Vibration::vibrate();
}

void MoneyBurst(engine::Vec3 position) {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitMoney(position, kMoneyBurstParticles);
    // The ram fades with distance from the player's car while the coin does not, and both sound
    // even without an effect manager.
    RaceAudio::Play(RaceAudio::Cue::Ram, position);
    RaceAudio::PlayFlat(RaceAudio::Cue::Coin);
}

}  // namespace RaceRules
