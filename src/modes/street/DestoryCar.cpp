// Removing traffic cars that reach the volume.
#include "modes/street/DestoryCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "modes/street/VehicleNormal.h"

void DestoryCar::onTriggerEnter(engine::Collider& other) {
    // Only a traffic car goes, the whole car. Whatever else crosses (the getaway car, police from
    // their pool, a big thing, a prop) may hang straight under a block or the street itself,
    // and removing a collider's parent would take the street with it.
    if (VehicleNormal* car = VehicleNormal::GetVehicleNormal(&other.gameObject()))
        engine::destroy(&car->gameObject());
}
