// The chase car's front volume: the bounce and the shove.
#include "modes/street/PoliceFrontHitPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "race/HitEffectConfig.h"

void PoliceFrontHitPlayer::onTriggerEnter(engine::Collider&) {
    Bounce();
}

// Contact that lasts bounces again on each call, restarting the quarter second and adding a new
// sideways change to the velocity of that moment.
void PoliceFrontHitPlayer::onTriggerStay(engine::Collider&) {
    Bounce();
}

void PoliceFrontHitPlayer::Bounce() {
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    if (!tuning || !mRigidbody) return;
    const engine::Vec3 v = mRigidbody->velocity();
    const engine::Vec3& low = tuning->mPoliceFrontHitVelocity1;
    const engine::Vec3& high = tuning->mPoliceFrontHitVelocity2;
    const float z = engine::Random::range(low.z, high.z);
    const float dx = engine::Random::range(low.x, high.x);
    // Sideways speed is added to, height speed is kept, and forward speed is replaced outright, so
    // the bounce does not depend on how fast the car came in.
    mVelocity = {v.x + dx, v.y, z};
    mPauseTime = kPauseSeconds;
    mIsPause = true;
    mRigidbody->setVelocity(mVelocity);
    PlayerVehicles* player =
        StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
    if (!player || !player->mRigidBody) return;
    const engine::Vec3& push1 = tuning->mPoliceFrontHitForce1;
    const engine::Vec3& push2 = tuning->mPoliceFrontHitForce2;
    // Picks one of the two tuned sideways forces, never a value between them, while the forward
    // part is drawn from the range.
    const float x = engine::Random::range(0, 100) < 50 ? push1.x : push2.x;
    player->mRigidBody->addForce({x, 0, engine::Random::range(push1.z, push2.z)});
}

void PoliceFrontHitPlayer::lateUpdate() {
    if (!mIsPause || !mRigidbody) return;
    mPauseTime -= engine::Time::deltaTime();
    // Written before the expiry test, so the frame that ends the pause is still held.
    mRigidbody->setVelocity(mVelocity);
    if (mPauseTime <= 0) mIsPause = false;
}
