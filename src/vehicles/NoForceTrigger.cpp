// NoForceTrigger: the timed cut of the drive.
#include "vehicles/NoForceTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vehicles/CarControllerForce.h"

// Entries share one flag but not one timer: with 1 s pauses begun at 0 and 0.6 s, control returns
// at 1 s.
void NoForceTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) startCoroutine(CutTheDrive(this));
}

engine::Coroutine NoForceTrigger::CutTheDrive(NoForceTrigger* self) {
    if (self->mCarControllerForce) self->mCarControllerForce->mIsOutofControl = true;
    co_await engine::WaitForSeconds{self->mNoForceTime};
    // Tested again because the reference may have changed during the wait.
    if (self->mCarControllerForce) self->mCarControllerForce->mIsOutofControl = false;
}
