// StreetCars: the street chase's car templates: the getaway car of each garage vehicle, the
// small and the big traffic (told apart by shape, colour and weight), and the set of police
// cars parked outside the bank.
#pragma once

#include "engine/core/Prefab.h"

// Traffic weights, kilograms: small cars are lighter than every getaway car, so ramming them
// pays; big cars are heavier, so a head-on hit slows the getaway car and shows their weight tip.
inline constexpr float kSmallTrafficMass = 200.0f;
inline constexpr float kBigTrafficMass = 900.0f;
inline constexpr float kBigTrafficSpeed = 8.0f;  // metres per second, across the street
// The bank's parked police are light: the break-out throws them, and one left in the way is
// knocked aside rather than stopping the getaway car.
inline constexpr float kBankPoliceMass = 150.0f;

// The getaway car built from a garage vehicle's look (its position in the garage), tagged
// "Player": its body, model, fire points, speed effect and what shows at its death.
engine::Prefab StreetGetawayTemplate(int look);
// Traffic cars, tagged "NormalCar" on their collider's object, a child of the car.
inline constexpr int kSmallTrafficVariants = 4;
inline constexpr int kBigTrafficVariants = 2;
engine::Prefab StreetSmallTrafficTemplate(int variant);
engine::Prefab StreetBigTrafficTemplate(int variant);
// Three police cars parked across the street in front of the bank, blown aside at the
// break-out. They stand still and have no rules of their own yet.
engine::Prefab StreetBankPoliceSetTemplate();
