// PathCarDecor: what only a path car's template hangs on it: the name plate, spinning wheels
// with tyre trails, and the leader's crown. Both start hidden; the race shows and hides them.
#pragma once

#include "engine/core/Color.h"
#include "race/VehicleLooks.h"

namespace engine {
class GameObject;
}

class PathPlayer;

// A world-space plate above the car: the rank over a row with the flag and the name.
void AddNamePlate(PathPlayer& car, engine::GameObject& body, const CarSize& size);
// Hubs that spin the model's wheels, and trails behind the rear ones.
void AddWheelsAndTrails(PathPlayer& car, engine::GameObject& model, engine::Color trail);
// The leader's crown, spinning above the name plate.
void AddCrown(PathPlayer& car, engine::GameObject& body, const CarSize& size);
