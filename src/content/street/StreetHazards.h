// StreetHazards: what waits in the side streets of the random blocks: big moving things that
// sweep across the street and wreck the police and traffic in their way, and police ambushes
// that bring a chase car out of a side street.
#pragma once

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

inline constexpr int kBigThingVariants = 2;
// Seconds of one sweep there and back, and how long a big thing waits in each side street.
inline constexpr float kBigThingCycleSeconds = 10.0f;
inline constexpr float kBigThingWaitSeconds = 2.0f;
// The ambush's drive out of its side street onto the road.
inline constexpr float kAmbushSeconds = 1.0f;

// A road roller (0) or a runaway skip lorry (1): heavy, moved by its animation, tagged
// "BigThing", its wrecking volume TriggerBigThingHitSomething.
engine::Prefab StreetBigThingTemplate(int variant);
// The ambush (VehiclePolice3 on its child "Ambush"): it waits kAmbushLead before its crossing
// and carries the chase car it takes out of the left side street onto the road, leaving tyre
// marks.
engine::Prefab StreetAmbushTemplate();

// A big thing sweeping across the crossing at z of block, and an ambush for the crossing at z.
void BigThingAt(engine::GameObject& block, float crossing, int variant);
void AmbushAt(engine::GameObject& block, float crossing);
