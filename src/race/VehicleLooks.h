// VehicleLooks: what a car body looks like (its outside, weight and paint), and the one look per
// vehicle of the garage, cheapest first: its model alone for the garage's preview stage, its
// body colour for pictures, and its trim and trail colour for the race cars built from it. A
// look outside 0..kVehicleLooks-1 wraps round.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "race/CarModel.h"

namespace engine {
class GameObject;
}

// The outside of a car body, metres: x across, y up, z forward; the origin on the ground.
struct CarSize {
    float length;
    float width;
    float height;
};

struct CarShape {
    CarSize size;
    // kg. A crash throws a body at F * 0.02 / mass * (1 - d / 10) m/s for a blast of strength F
    // about 4 m away: the strengths in use (2e5 to 5e5) throw a 300 kg car 7 to 18 m/s, some 2
    // to 14 m high; a 500 kg truck rises a third as far.
    float mass;
    CarModelStyle style;
};

// Sizes stay within 3.4 to 4 m by 1.4 to 1.5 m so a starting grid's gaps hold for every one;
// the trim is the stripe and the spoiler.
struct VehicleLook {
    CarShape shape;
    engine::Color trim;
    engine::Color trail;
};

inline constexpr int kVehicleLooks = 6;
const VehicleLook& VehicleLookOf(int look);
// The look's model alone (origin on the ground, +z forward).
engine::Prefab VehicleModel(int look);
engine::Color VehicleColor(int look);
// A stripe over the roof and a spoiler over the boot: the player's car stands out.
void AddVehicleTrim(engine::GameObject& model, const VehicleLook& look);

CarModelStyle CarStyle(engine::Color body, engine::Color cabin, float wheelRadius = 0.38f,
                       CarBody kind = CarBody::Sedan);
// Height of the top of the roof above the ground, metres.
float CarRoof(const CarModelStyle& style);
