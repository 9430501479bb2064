// The crash and feedback steps every race mode shares: how hard crashes throw bodies (each
// strength named once), throwing a body, the vibrate step and the burst of money at a hit.
#pragma once

#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

namespace RaceRules {

// How hard a crash throws a body: the explosion's strength and the largest torque on each axis.
struct CrashStrength {
    float force;
    float torque;
};
// A police car knocked out, a car rammed from behind by a car of its own kind.
inline constexpr CrashStrength kLightCrash{200000.0f, 20.0f};
// A car rammed by the player, a car off the road, a car a police car runs into.
inline constexpr CrashStrength kCrash{200000.0f, 100.0f};
// A big or small car wrecked by a heavier car or run through by a racing car.
inline constexpr CrashStrength kHeavyCrash{350000.0f, 100.0f};
// A big or small car an opponent runs into.
inline constexpr CrashStrength kKnockOutCrash{500000.0f, 100.0f};

// Explosion radius and upward modifier of every crash, metres.
inline constexpr float kCrashRadius = 10.0f;
inline constexpr float kCrashUpwardsModifier = 1.0f;
inline constexpr float kCrashCentreDepth = 4.0f;   // the blast comes from below the body
inline constexpr float kCrashCentreSpread = 2.0f;  // and up to this far to either side
inline constexpr int kMoneyBurstParticles = 50;

// Releases the body and throws it: non-kinematic, constraints off, an explosion of strength
// force from under the body and a random torque up to torque on each axis; the blast is heard.
void ThrowBody(engine::RigidBody& body, float force, float torque);
// Vibrates when "Account.VibrateOn" reads true.
void Vibrate();
// A burst of money at a world position, with the sound of the hit and of coins.
void MoneyBurst(engine::Vec3 position);

}  // namespace RaceRules
