// The scene police car's front volume.
#include "vehicles/PoliceFrontTrigger.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/PoliceCar.h"

// Changes the police car's velocity outright but pushes the player's car by force. Each body has
// its own check, so a missing police car does not stop the shove.
void PoliceFrontTrigger::onTriggerEnter(engine::Collider&) {
    if (mPoliceCar && mPoliceCar->mRigidBody) {
        engine::RigidBody& body = *mPoliceCar->mRigidBody;
        const engine::Vec3 v = body.velocity();
        // Forward speed is replaced, not reduced: (2, 0, 30) becomes x between 1 and 3, y 0, z 5.
        body.setVelocity({v.x + engine::Random::range(-1.0f, 1.0f), v.y, kBounceSpeed});
    }
    if (!mCarControllerForce || !mCarControllerForce->mRigidBody) return;
    const float side = engine::Random::range(0, 100) < 50 ? kShoveSideForce : -kShoveSideForce;
    mCarControllerForce->mRigidBody->addForce({side, 0, kShoveForwardForce});
}
