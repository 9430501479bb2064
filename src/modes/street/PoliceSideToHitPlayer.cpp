// The chase car's side volume: the side push, the speed match and the spin-out.
#include "modes/street/PoliceSideToHitPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehiclePolice.h"
#include "race/HitEffectConfig.h"

namespace {
// The trigger callbacks record whether something is beside the car and lend it the getaway car's
// mMaxSpeed until the contact ends. Each frame update turns that state into the sideways force and
// the speed limit the car drives with, then measures its lead over the getaway car. Too long a
// lead, in metres or in seconds, goes to PoliceBreak, and from then on the out-of-control flag
// makes update return early.
PlayerVehicles* GetawayCar() {
    return StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
}
}  // namespace

void PoliceSideToHitPlayer::onTriggerEnter(engine::Collider&) {
    mIsSlideToPlayer = true;
    if (mPoliceCar) mMaxSpeedBeforeTigger = mPoliceCar->mMaxSpeed;
}

void PoliceSideToHitPlayer::onTriggerStay(engine::Collider&) {
    mIsSlideToPlayer = true;
    if (PlayerVehicles* player = GetawayCar(); player && mPoliceCar)
        mPoliceCar->mMaxSpeed = player->mMaxSpeed;
}

void PoliceSideToHitPlayer::onTriggerExit(engine::Collider&) {
    mIsSlideToPlayer = false;
    if (mPoliceCar) mPoliceCar->mMaxSpeed = mMaxSpeedBeforeTigger;
}

void PoliceSideToHitPlayer::update() {
    PlayerVehicles* player = GetawayCar();
    VehiclePolice* car = mPoliceCar.get();
    if (!player || !car || car->mIsOutofControl) return;
    if (mIsSlideToPlayer) {
        const float s = engine::Random::range(car->mSideForce.x, car->mSideForce.y);
        const bool left = player->transform().position().x < transform().position().x;
        // With the volume at x 6 and the getaway car at x 4, a draw of 3000 becomes -3000, toward
        // the lower x.
        car->mCurentForce.x = player->mIsBreakPush ? 0.0f : (left ? -s : s);
        car->mCurrentMaxSpeed = player->mMaxSpeed;
    } else {
        car->mCurentForce.x = 0;
        // Keeps only the speed along the street, so an earlier side push does not go on carrying
        // the car sideways.
        if (car->mRigidBody) car->mRigidBody->setVelocity({0, 0, car->mRigidBody->velocity().z});
        car->mCurrentMaxSpeed = car->mMaxSpeed;
    }
    const float lead = car->transform().position().z - player->transform().position().z;
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    if (tuning && lead >= tuning->mPoliceStopDistance) {
        PoliceBreak();
        return;
    }
    // The time ahead must be unbroken: after 2 s in front, one frame level or behind starts the
    // count from 0 again.
    if (lead > 0) {
        mOverPlayerTime += engine::Time::deltaTime();
        if (mOverPlayerTime >= kOverPlayerSeconds) PoliceBreak();
    } else {
        mOverPlayerTime = 0;
    }
}

void PoliceSideToHitPlayer::PoliceBreak() {
    VehiclePolice* car = mPoliceCar.get();
    if (!car) return;
    car->PoliceBreak();
    // Lifts the rotation freeze the car drives under; with it in force the torque below could not
    // spin the body.
    car->OutOfContorl();
    if (car->mRigidBody && HitEffectConfig::mInstance)
        car->mRigidBody->addTorque(transform().up() *
                                   HitEffectConfig::mInstance->mPoliceStopTorque);
}
