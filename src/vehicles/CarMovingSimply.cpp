// CarMovingSimply: the constant push and the speed cap.
#include "vehicles/CarMovingSimply.h"

#include "engine/physics/RigidBody.h"

void CarMovingSimply::fixedUpdate() {
    if (mIsOutofControl || !mRigidBody) return;
    mRigidBody->addForce(mForce);
    const engine::Vec3 velocity = mRigidBody->velocity();
    if (velocity.length() > mSpeed) mRigidBody->setVelocity(velocity.normalized() * mSpeed);
}
