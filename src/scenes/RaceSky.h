// RaceSky: the sky a race camera of its own sees: the gradient from the horizon up, clouds round
// the horizon, and a sun kept in the band of sky over the road ahead. The street and the track
// dress their cameras with it; the path race's levels carry their skies in their looks.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/render/SkyClouds.h"

namespace engine {
class Camera;
}

struct RaceSky {
    engine::Color horizon;
    engine::Color zenith;
    engine::SkyCloudSpread clouds;
    std::uint32_t cloudSeed = 1;
    // The camera's look down from level and its vertical field of view, degrees: the band of
    // sky the sun keeps to.
    float pitchDegrees = 0.0f;
    float fieldOfViewDegrees = 60.0f;
    float sunBearingOffsetDegrees = 0.0f;  // to the right of the view
    float sunFollowSeconds = 1.2f;         // how slowly the sun catches up with a turn
};

// Paints `sky` behind what `camera` draws and keeps its sun in view.
void DressRaceSky(engine::Camera& camera, const RaceSky& sky);
