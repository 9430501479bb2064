// MoveThingTrigger: releasing the obstacle.
#include "vehicles/MoveThingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vehicles/MoveWithVelocity.h"

// Only clears the pause flag; MoveWithVelocity applies the velocity in its own update, so entering
// again changes nothing.
void MoveThingTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player") && mMoveWithVelocity)
        mMoveWithVelocity->mIsPause = false;
}
