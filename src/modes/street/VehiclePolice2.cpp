// The road-block police car: its skid across the road.
#include "modes/street/VehiclePolice2.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "race/HitEffectConfig.h"

// Spins the car out in two cases: on touching a getaway car that is already dead, and on coming
// within the tuned stop distance of it. The second case also adds a push along world z, a random
// twist and the brake sound.
bool VehiclePolice2::OnPlayerContact(const engine::Collision&, float, PlayerVehicles& player) {
    if (!player.mIsDead) return false;
    OutOfContorl();
    return true;
}

void VehiclePolice2::AfterDrive(PlayerVehicles& player) {
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    if (!tuning || !mRigidBody) return;
    // Only z counts, ahead or behind: cars at z 100 and 150 are 50 apart in whatever lanes.
    if (std::fabs(transform().position().z - player.transform().position().z) >=
        tuning->mPolice2StopDistance)
        return;
    OutOfContorl();
    mRigidBody->addForce({0, 0, tuning->mPolice2StopForce});
    mRigidBody->addTorque(transform().up() * engine::Random::range(tuning->mPolice2StopTorque.x,
                                                                   tuning->mPolice2StopTorque.y));
    PlayOnce(mBreakClip);
}
