// MoveWithVelocity: holding the body's velocity.
#include "vehicles/MoveWithVelocity.h"

#include "engine/physics/RigidBody.h"

void MoveWithVelocity::update() {
    if (!mIsPause && mRigidbody) mRigidbody->setVelocity(mVelocity);
}
