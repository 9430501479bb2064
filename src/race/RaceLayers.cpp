// The race cars' physics layers.
#include "race/RaceLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

void RaceLayers::Configure(engine::PhysicsWorld& physics) {
    physics.layers().setName(kCar, "Car");
    physics.layers().setName(kCarVolume, "CarVolume");
    physics.setLayerCollision(kCarVolume, 0, false);  // "Default": the road, the ground, scenery
}
