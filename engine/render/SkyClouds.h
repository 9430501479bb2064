// SkyClouds: clouds scattered round the whole horizon, low over it where a chase camera sees
// the sky, the same ones for the same seed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace engine {

struct SkyCloudSpread {
    int count = 9;
    Color color = Color::rgb255(255, 255, 255, 235);
    float lowestDegrees = 2.0f;  // the centres' rise over the horizon
    float highestDegrees = 9.0f;
    float narrowestDegrees = 9.0f;  // the widths
    float widestDegrees = 20.0f;
};

// One cloud in each of `count` equal slices of the horizon, at a random bearing within it.
std::vector<RenderSettings::SkyCloud> ScatterSkyClouds(const SkyCloudSpread& spread,
                                                       std::uint32_t seed);

}  // namespace engine
