// The scene police car's side volume: its push toward the player and its spin-out.
#include "vehicles/PoliceSideTrigger.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/PoliceCar.h"

// The trigger callbacks only keep a flag, and update() turns it into a side force and speed limit
// on the police car each frame. Once the car is marked out of control, update() leaves it alone.
void PoliceSideTrigger::onTriggerEnter(engine::Collider&) {
    mIsSlideToPlayer = true;
}

// With two colliders inside, one leaving clears the flag; the one still inside sets it again here.
void PoliceSideTrigger::onTriggerStay(engine::Collider&) {
    mIsSlideToPlayer = true;
}

void PoliceSideTrigger::onTriggerExit(engine::Collider&) {
    mIsSlideToPlayer = false;
}

void PoliceSideTrigger::update() {
    PoliceCar* car = mPoliceCar.get();
    CarControllerForce* player = mCarControllerForce.get();
    if (!car || !player || car->mIsOutofControl) return;
    const engine::Vec3 playerAt = player->transform().position();
    if (mIsSlideToPlayer) {
        const float s = engine::Random::range(car->mSideForce.x, car->mSideForce.y);
        car->mCurentForce.x = playerAt.x < transform().position().x ? -s : s;
        car->mCurrentMaxSpeed = player->mMaxSpeed;
    } else {
        car->mCurentForce.x = 0.0f;
        car->mCurrentMaxSpeed = car->mMaxSpeed;
    }
    // With the player at z 100, the car spins out from z 106 on.
    if (car->transform().position().z - playerAt.z < kStopLead) return;
    car->OutOfContorl();
    if (car->mRigidBody) car->mRigidBody->addTorque(transform().up() * kStopTorque);
}
