// PathCarTemplates: the path race's car templates and its speed prop. Every car has a root
// carrying PathPlayer, the kind's steering and the tyre trails, and a body child with the model,
// the collider, the rigid body (frozen while racing) and the kind's contact rules; trigger
// volumes, effects and the name plate hang under the body. Tags say the kind: "Player",
// "NormalCar", "Police", "SmallThing", "BigThing"; each kind has its own look.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Prefab.h"

namespace engine {
class PhysicsWorld;
}

namespace PathCarLayers {
// Car bodies: what the opponents' look-ahead rays see.
inline constexpr int kCar = 8;
// Trigger volumes and effects stay out of every ray.
inline constexpr int kIgnoreRaycast = 2;
// The volumes in front of the cars: their rules look for cars and speed props only, so they
// do not meet the road and the ground, which they would otherwise touch at every step.
inline constexpr int kCarVolume = 9;

// Names the layers above and sets which of them meet.
void Configure(engine::PhysicsWorld& physics);
}  // namespace PathCarLayers

// Cruise speeds, metres per second.
namespace PathCarSpeeds {
inline constexpr float kPlayer = 20.0f;
inline constexpr float kOpponent = 19.0f;
inline constexpr float kPolice = 22.0f;
inline constexpr float kSmallCar = 12.0f;
inline constexpr float kBigCar = 11.0f;
}  // namespace PathCarSpeeds

// The player's car has one look per vehicle of the garage, in vehicle-table order; a look
// outside 0..kPathPlayerCarLooks-1 wraps round. Without a look: the first vehicle's.
inline constexpr int kPathPlayerCarLooks = 6;
engine::Prefab PathPlayerCarTemplate();
engine::Prefab PathPlayerCarTemplate(int look);
// The look's model alone (origin on the ground, +z forward), for the garage's preview stage.
engine::Prefab PathPlayerCarModel(int look);
// The look's body colour, for pictures of the vehicle.
engine::Color PathPlayerCarColor(int look);
engine::Prefab PathOpponentTemplate();
engine::Prefab PathPoliceTemplate();
engine::Prefab PathSmallCarTemplate();
// Big cars come in a few looks; the manager draws among them.
engine::Prefab PathBigCarTemplate(int variant);
inline constexpr int kPathBigCarVariants = 3;
engine::Prefab PathSpeedPropTemplate();
