// ActiveObjectTrigger: switching the objects on.
#include "vehicles/ActiveObjectTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// Activates each listed object when a collider tagged "Player" enters, skipping empty references;
// nothing here switches them off again.
void ActiveObjectTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    for (const engine::Ref<engine::GameObject>& object : mActiveList) {
        if (object) object->setActive(true);
    }
}
