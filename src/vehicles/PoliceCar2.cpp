// The road-block scene police car: its drive toward the player and its skid.
#include "vehicles/PoliceCar2.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/PoliceCar.h"

// Drives toward −z until update ends the chase. With direction −1, a z velocity of −30 counts as
// 30, which meets the default limit and drops the forward force.
void PoliceCar2::fixedUpdate() {
    if (mIsOutofControl || !mRigidBody) return;
    PoliceCar::Drive(*mRigidBody, mCurentForce, mForwardForce, mCurrentMaxSpeed, -1.0f);
}

void PoliceCar2::update() {
    if (mIsOutofControl || !mRigidBody || !mPlayer) return;
    if (std::fabs(transform().position().z - mPlayer->transform().position().z) >= kStopDistance)
        return;
    // Set first, so the skid's force and torque are applied once.
    mIsOutofControl = true;
    // The rotation must be free before the torque can spin the car.
    mRigidBody->setConstraints(engine::FreezeNone);
    mRigidBody->addForce({0, 0, kStopForce});
    const auto spin = static_cast<float>(engine::Random::range(kStopTorqueMin, kStopTorqueMax));
    mRigidBody->addTorque(transform().up() * spin);
}
