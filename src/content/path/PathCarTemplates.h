// PathCarTemplates: the path race's car templates and its speed prop. Every car has a root
// carrying PathPlayer, the kind's steering and the tyre trails, and a body child with the model,
// the collider, the rigid body (frozen while racing) and the kind's contact rules; trigger
// volumes, effects and the name plate hang under the body. Tags say the kind: "Player",
// "NormalCar", "Police", "SmallThing", "BigThing"; each kind has its own look.
#pragma once

#include "engine/core/Prefab.h"

// Cruise speeds, metres per second.
namespace PathCarSpeeds {
inline constexpr float kPlayer = 20.0f;
inline constexpr float kOpponent = 19.0f;
inline constexpr float kPolice = 22.0f;
inline constexpr float kSmallCar = 12.0f;
inline constexpr float kBigCar = 11.0f;
}  // namespace PathCarSpeeds

// The player's car in one of the garage's vehicle looks (race/VehicleLooks.h). Without a look:
// the first vehicle's.
engine::Prefab PathPlayerCarTemplate();
engine::Prefab PathPlayerCarTemplate(int look);
engine::Prefab PathOpponentTemplate();
engine::Prefab PathPoliceTemplate();
engine::Prefab PathSmallCarTemplate();
// Big cars come in a few looks; the manager draws among them.
engine::Prefab PathBigCarTemplate(int variant);
inline constexpr int kPathBigCarVariants = 3;
engine::Prefab PathSpeedPropTemplate();
