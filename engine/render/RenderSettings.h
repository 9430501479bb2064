// RenderSettings: the world's light and atmosphere: one sun (a directional light), a soft
// two-tone ambient light (sky above, ground below), distance fog toward the sky colour, and
// what a camera's sky gradient shows: the sun's disc and puffs of cloud.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct RenderSettings {
    // Direction the sunlight travels (from the sun toward the ground).
    Vec3 sunDirection = Vec3{-0.45f, -0.8f, 0.35f}.normalized();
    Color sunColor = Color::rgb255(255, 244, 225);
    float sunIntensity = 0.75f;
    Color ambientSky = Color::rgb255(150, 175, 205);
    Color ambientGround = Color::rgb255(110, 100, 95);
    float ambientIntensity = 0.55f;

    bool fog = true;
    // On: the fog takes the clear colour of the camera being drawn, so far things fade into
    // the sky. Off: fogColor.
    bool fogMatchesSky = true;
    Color fogColor = Color::rgb255(120, 180, 230);  // the default camera sky
    float fogStart = 40.0f;                         // metres from the camera
    float fogEnd = 220.0f;

    // On a camera with a sky gradient, behind everything: the sun's disc (with its glow), when it
    // is above the horizon, and clouds at fixed directions.
    struct SkyCloud {
        Vec3 direction;         // from the viewer toward the cloud's centre
        float degrees = 10.0f;  // its width seen from anywhere (clouds are infinitely far)
        Color color = Color::rgb255(255, 255, 255, 230);
    };
    bool sunDisc = true;
    float sunDiscDegrees = 5.0f;
    // From the viewer toward the disc; empty: where the light comes from. A chase camera sees
    // little sky, and the light must come from behind it: a SkySun keeps this in its view.
    std::optional<Vec3> sunDiscDirection;
    std::vector<SkyCloud> clouds;

    // The running world's settings (its render system is added if missing).
    static RenderSettings& current();
};

}  // namespace engine
