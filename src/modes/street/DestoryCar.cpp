// Removing cars that reach the volume.
#include "modes/street/DestoryCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

void DestoryCar::onTriggerEnter(engine::Collider& other) {
    if (engine::Transform* parent = other.transform().parent())
        engine::destroy(&parent->gameObject());
}
