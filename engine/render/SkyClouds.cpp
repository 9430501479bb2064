// SkyClouds: the scatter of clouds round the horizon.
#include "engine/render/SkyClouds.h"

#include <cmath>
#include <random>

#include "engine/core/MathUtil.h"

namespace engine {

// Places clouds using one generator seeded by the caller, so changing the number or order of draws
// changes the whole scatter for a given seed.
std::vector<RenderSettings::SkyCloud> ScatterSkyClouds(const SkyCloudSpread& spread,
                                                       std::uint32_t seed) {
    std::vector<RenderSettings::SkyCloud> clouds;
    std::mt19937 random(seed);
    auto draw = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    for (int i = 0; i < spread.count; ++i) {
        // With 9 clouds a slice is 40 degrees: i = 3 lands between 124 and 156.
        const float bearing = (static_cast<float>(i) + draw(0.1f, 0.9f)) * 360.0f /
                              static_cast<float>(spread.count) * kDegToRad;
        const float rise = draw(spread.lowestDegrees, spread.highestDegrees) * kDegToRad;
        // The horizontal part has length 1, so tan(rise) gives exactly that elevation; the vector
        // is not unit length.
        clouds.push_back({{std::sin(bearing), std::tan(rise), std::cos(bearing)},
                          draw(spread.narrowestDegrees, spread.widestDegrees),
                          spread.color});
    }
    return clouds;
}

}  // namespace engine
