// DemoCars: the vehicle demo's cars: the force-driven car the player steers and the scene police
// of all three kinds that chase it, block its way or join the chase from a side street.
#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class CarControllerForce;

// Kilograms. A big thing must weigh more than five times a car to throw it.
inline constexpr float kDemoCarMass = 1500.0f;
inline constexpr float kDemoPoliceMass = 1500.0f;

// The force car, tagged "Player", with its shield, tyre trails and fires; it faces +z.
engine::Prefab DemoForceCarTemplate();

// The police, placed under parent at a street position, working against car.
// A chaser (PoliceCar) with its front and side volumes, facing +z.
engine::GameObject* PlaceDemoChasePolice(engine::GameObject& parent, engine::Vec3 at,
                                         CarControllerForce& car);
// A road block (PoliceCar2) facing −z, coming down the street toward the car.
engine::GameObject* PlaceDemoBlockPolice(engine::GameObject& parent, engine::Vec3 at,
                                         CarControllerForce& car);
// A chaser held in a side street by a PoliceCar3: after its delay the car drives out to
// `street` over its animation and then chases.
engine::GameObject* PlaceDemoSideStreetPolice(engine::GameObject& parent, engine::Vec3 at,
                                              engine::Vec3 street, CarControllerForce& car);
