// CarOutOfControlTrigger: which hits stop the push.
#include "vehicles/CarOutOfControlTrigger.h"

#include "engine/core/GameObject.h"
#include "vehicles/CarMovingSimply.h"

// A hit by one of the three car tags sets the flag that CarMovingSimply reads each physics step,
// ending both its force and its speed cap.
void CarOutOfControlTrigger::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& other = *collision.gameObject;
    const bool car =
        other.compareTag("Player") || other.compareTag("Police") || other.compareTag("NormalCar");
    if (car && mCarMovingSimply) mCarMovingSimply->mIsOutofControl = true;
}
