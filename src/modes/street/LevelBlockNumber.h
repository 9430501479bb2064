// The street's level records: one row of the level table (LevelBlockNumber) and one traffic
// stage (VehicleBronConfig), which serves four consecutive values of the builder's counter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Prefab.h"

struct LevelBlockNumber {
    std::int32_t Level = 0;
    std::int32_t LevelTime = 0;  // carried, not read
    std::int32_t BlockNumber = 0;
    std::int32_t LittleCarNumber = 0;
    std::int32_t LittleCarQuality = 0;  // carried, not read
    std::int32_t BigCarNumber = 0;
    std::int32_t Police01Number = 0;
    std::int32_t Police02Number = 0;  // carried, not read
    std::int32_t Police03Number = 0;  // carried, not read
};

// Traffic templates are VehicleNormal templates.
struct VehicleBronConfig {
    std::vector<engine::Prefab> mVehicleGroup;     // small traffic
    std::vector<engine::Prefab> mBigVehicleGroup;  // big traffic
    int mNumber = 1;                               // small cars per block, set per level
    int mBigNumber = 1;                            // big cars per block, set per level
    int mSpeed = 10;                               // cruising speed of the small cars
    int mPoliceNumber = 2;                         // police limit, set per level
};
