// The chase police car: its side rams and its spin-out sound.
#include "modes/street/VehiclePolice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/PoliceSideToHitPlayer.h"

// Settles contact with the getaway car by its angle. A side contact in OnPlayerContact destroys
// this car, lowers the other's speed limit by its tier and trades sideways speed through
// checkSideCollision; while the contact lasts, onCollisionStay repeats only that trade, by chance.
float VehiclePolice::SideRamSlowDown(int level) {
    if (level == 1) return 20.0f;
    if (level == 2) return 25.0f;
    return 30.0f;
}

void VehiclePolice::OnUse() {
    if (mPoliceSideToHitPlayer) mPoliceSideToHitPlayer->mIsSlideToPlayer = false;
}

void VehiclePolice::PoliceBreak() {
    PlayOnce(mBreakClip);
}

void VehiclePolice::checkSideCollision(const engine::Collision& collision, float vel_split) {
    if (!mRigidBody) return;
    const engine::Vec3 velocity = mRigidBody->velocity();
    // A drift of 3 with a split of 1 leaves this car at -1 and adds 1 to the other body. Without
    // drift, neither gets any sideways speed.
    const float s = velocity.x > 0 ? -vel_split : (velocity.x < 0 ? vel_split : 0.0f);
    // Forward speed is kept, vertical speed is dropped.
    mRigidBody->setVelocity({s, 0, velocity.z});
    if (collision.rigidBody)
        collision.rigidBody->setVelocity(collision.rigidBody->velocity() + engine::Vec3{-s, 0, 0});
}

bool VehiclePolice::OnPlayerContact(const engine::Collision& collision, float angle,
                                    PlayerVehicles& player) {
    if (angle > 45.0f && angle < 135.0f) {
        // Without contact points the car's own position stands in.
        const engine::Vec3 contact =
            collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
        IAmDead(contact);
        player.mIsDeceleration = true;
        player.mMaxSpeed -= SideRamSlowDown(mLevel);
        player.ResetMaxSpeed(PlayerVehicles::kRestoreSpeed);
        checkSideCollision(collision, kSideRamSplit);
    }
    if (player.mIsDead) OutOfContorl();
    return true;
}

void VehiclePolice::onCollisionStay(const engine::Collision& collision) {
    if (!collision.rigidBody || !collision.gameObject ||
        !collision.gameObject->compareTag("Player"))
        return;
    const float angle = PlayerVehicles::ContactAngle(collision);
    // The draw is made only for a side contact and lets about one call in ten through, so the push
    // comes now and then.
    if (angle > 45.0f && angle < 135.0f && engine::Random::range(0, 100) < kSideHoldChance)
        checkSideCollision(collision, kSideHoldSplit);
}
