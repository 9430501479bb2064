// StreetBlocks: the street chase's block templates: the lesson block of level 0, the fixed
// blocks of levels 1 to 4, the random blocks of the endless street with their traffic layouts,
// the end block with the finish, and the bank block where every attempt starts; and the traffic
// stages the builder fills the random blocks from.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "modes/street/LevelBlockNumber.h"

inline constexpr int kFixedStreetBlocks = 4;
inline constexpr int kRandomStreetBlocks = 6;
// The street runs along +z on the axis x = kStreetAxisX; the getaway car's centre keeps within
// kStreetLaneHalfBand of it, the steering strip's reach.
inline constexpr float kStreetAxisX = -25.5f;
inline constexpr float kStreetLaneHalfBand = 5.5f;

// Level 0: parked cars held still until the lesson releases them, the lesson volume 1 and,
// at its end, the finish volume 5.
engine::Prefab StreetTeachingBlockTemplate();
// Levels 1 to 4 (index 0 to 3): each its own street with a few cars of its own.
engine::Prefab StreetFixedBlockTemplate(int index);
// The endless street's blocks (index 0 to kRandomStreetBlocks - 1), each with several layouts.
engine::Prefab StreetRandomBlockTemplate(int index);
// The way out of town, with the finish volume 5.
engine::Prefab StreetEndBlockTemplate();
// The bank, its five looks, its camera path, the parked police and the break-out sequence
// (StreeBlockStart with its animator: "StartGame" plays the break-out with the events
// "OnBreakOut" and "OnAnimationFinish", "Reset" puts it back).
engine::Prefab StreetBankBlockTemplate();
inline constexpr float kBankBreakOutSeconds = 1.0f;
inline constexpr float kBankStartSeconds = 2.2f;

// Three stages: calm streets with two kinds of car, then all kinds, then faster traffic.
std::vector<VehicleBronConfig> StreetTrafficStages();
