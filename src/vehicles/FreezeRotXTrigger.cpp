// FreezeRotXTrigger: locking the car's rotation and levelling it.
#include "vehicles/FreezeRotXTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarControllerForce.h"

// The lock alone would hold the car at whatever pitch it arrived with, so the local rotation is
// set to identity as well. That also clears its heading and roll, relative to its parent.
void FreezeRotXTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    CarControllerForce* car = other.gameObject().getComponentInParent<CarControllerForce>();
    if (!car || !car->mRigidBody) return;
    car->mRigidBody->setConstraints(engine::FreezeRotation);
    car->mRigidBody->transform().setLocalRotation(engine::Quat::identity());
}
