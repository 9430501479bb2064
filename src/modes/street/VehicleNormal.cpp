// Traffic: waking, driving under the cap, and losing control.
#include "modes/street/VehicleNormal.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "race/HitEffectManager.h"

namespace {
// Runs a traffic car on flags that update checks in a fixed order: held still while
// mIsTeachingTrigger is false, asleep until the getaway car is near, then pushed forward unless
// out of control or dead. The getaway car is looked up through the street manager each time, and
// without it update does nothing. Collisions set and clear the out-of-control flag, while the dead
// flag set by Wreck is not cleared here.
constexpr float kWakeFactor = 1.5f;
constexpr float kOutOfControlHeight = 1.0f;

PlayerVehicles* GetawayCar() {
    return StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
}

bool KnocksOutOfControl(const engine::GameObject& other) {
    return other.compareTag("Player") || other.compareTag("Police") ||
           other.compareTag("NormalCar") || other.compareTag("Wall");
}
}  // namespace

VehicleNormal* VehicleNormal::GetVehicleNormal(const engine::GameObject* vehicle) {
    return vehicle ? vehicle->getComponentInParent<VehicleNormal>() : nullptr;
}

void VehicleNormal::Wreck() {
    // Both flags are needed: a later contact may clear mIsOutofControl, but mIsDead still keeps
    // update from driving the wreck.
    mIsDead = true;
    mIsOutofControl = true;
    // A body of several colliders takes part in physics on its own object's layer.
    gameObject().setLayer(kWreckLayer);
    for (engine::Collider* collider : gameObject().getComponentsInChildren<engine::Collider>(true))
        collider->gameObject().setLayer(kWreckLayer);
}

void VehicleNormal::start() {
    if (!mWeightTip) return;
    PlayerVehicles* player = GetawayCar();
    // Strictly heavier: equal masses, or a missing car or body, hide the tip. The masses are
    // compared once, at the start.
    const bool heavier = player && player->mRigidBody && mRigidBody &&
                         player->mRigidBody->mass() < mRigidBody->mass();
    mWeightTip->setActive(heavier);
}

void VehicleNormal::update() {
    PlayerVehicles* player = GetawayCar();
    if (!player || !player->mIsGameStart || !mRigidBody) return;
    if (!mIsTeachingTrigger) {
        mRigidBody->setVelocity({});
        return;
    }
    const engine::Vec3 here = mRigidBody->transform().position();
    if (!mIsTrigger) {
        // With the default distance of 100 the car wakes at 150 or nearer, in a straight line. It
        // starts to drive on the next update.
        if ((here - player->transform().position()).length() <= mTriggerDistance * kWakeFactor)
            mIsTrigger = true;
        return;
    }
    if (mIsOutofControl || mIsDead) return;
    if (here.y > kOutOfControlHeight) {
        mIsOutofControl = true;
        return;
    }
    mRigidBody->addForce(mRigidBody->transform().forward() * mForce);
    const engine::Vec3 velocity = mRigidBody->velocity();
    // Scales the whole velocity and keeps its direction: at a cap of 15, a speed of 20 is cut to
    // three quarters on each axis.
    if (velocity.length() > mSpeed) mRigidBody->setVelocity(velocity.normalized() * mSpeed);
}

void VehicleNormal::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !KnocksOutOfControl(*collision.gameObject)) {
        // Touching anything else gives control back, so a car that was lifted too high can drive
        // again after landing.
        mIsOutofControl = false;
        return;
    }
    if (!mIsBigVehicle) {
        mIsOutofControl = true;
        if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
        return;
    }
    if (HitEffectManager::mInstance && !collision.contacts.empty())
        HitEffectManager::mInstance->HitBigThing(collision.contacts.front().point, 1);
}
