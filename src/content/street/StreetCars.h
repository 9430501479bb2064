// StreetCars: the street chase's car templates: the getaway car of each garage vehicle, the
// small and the big traffic (told apart by shape, colour and weight), and the model and
// collider every street car is built from.
#pragma once

#include <string>

#include "engine/core/Prefab.h"
#include "race/VehicleLooks.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

// Traffic weights, kilograms: small cars are lighter than every getaway car, so ramming them
// pays; big cars are heavier, so a head-on hit slows the getaway car and shows their weight tip.
inline constexpr float kSmallTrafficMass = 200.0f;
inline constexpr float kBigTrafficMass = 900.0f;
inline constexpr float kBigTrafficSpeed = 8.0f;  // metres per second, across the street

// The getaway car built from a garage vehicle's look (its position in the garage), tagged
// "Player": its body, model, fire points, speed effect and what shows at its death.
engine::Prefab StreetGetawayTemplate(int look);
// Traffic cars, tagged "NormalCar" on their collider's object, a child of the car.
inline constexpr int kSmallTrafficVariants = 4;
inline constexpr int kBigTrafficVariants = 2;
engine::Prefab StreetSmallTrafficTemplate(int variant);
engine::Prefab StreetBigTrafficTemplate(int variant);

// A car model of the given shape under parent (built once per key), and a car's collider box
// standing on the road.
engine::GameObject* StreetCarModel(engine::GameObject& parent, const std::string& key,
                                   CarShape shape);
engine::BoxCollider* StreetCarBox(engine::GameObject& object, const CarSize& size);
