// FreeRotXTrigger: letting the car pitch.
#include "vehicles/FreeRotXTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarControllerForce.h"

// Replaces the body's whole constraint set, so the pitch stays free after the car leaves the
// volume, until something like FreezeRotXTrigger locks it. The controller may sit on a parent of
// the collider.
void FreeRotXTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    CarControllerForce* car = other.gameObject().getComponentInParent<CarControllerForce>();
    if (car && car->mRigidBody)
        car->mRigidBody->setConstraints(engine::FreezeRotationY | engine::FreezeRotationZ);
}
