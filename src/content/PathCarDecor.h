// PathCarDecor: what a path car's template hangs on its body besides the rules: the name plate,
// spinning wheels with tyre trails, the leader's crown, boost flames, slow-down smoke, the crash
// fire, the flight sparkle and the police light bar. Every effect starts hidden (its object
// inactive); the race shows and hides them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class PathPlayer;

// The outside of a car body, metres: x across, y up, z forward; the origin on the ground.
struct PathCarSize {
    float length;
    float width;
    float height;
};

// A world-space plate above the car: the rank over a row with the flag and the name.
void AddNamePlate(PathPlayer& car, engine::GameObject& body, const PathCarSize& size);
// Hubs that spin the model's wheels, and trails behind the rear ones.
void AddWheelsAndTrails(PathPlayer& car, engine::GameObject& model, engine::Color trail);
// The leader's crown, spinning above the name plate.
void AddCrown(PathPlayer& car, engine::GameObject& body, const PathCarSize& size);
// Two boost flames at the tail and the slow-down smoke.
void AddSpeedEffects(PathPlayer& car, engine::GameObject& body, const PathCarSize& size);
// Fire of a crash, also the burst of a landing.
void AddCrashFire(PathPlayer& car, engine::GameObject& body, const PathCarSize& size);
// Sparkle around the car while it flies.
void AddFlightEffect(PathPlayer& car, engine::GameObject& body, const PathCarSize& size);
// Red and blue lamps on a bar across the roof; roof is its height above the ground.
void AddLightBar(engine::GameObject& body, float roof);
