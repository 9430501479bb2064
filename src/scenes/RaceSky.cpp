// A race camera's sky, clouds and sun.
#include "scenes/RaceSky.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkySun.h"

// Each call adds another SkySun, so dress a camera once.
void DressRaceSky(engine::Camera& camera, const RaceSky& sky) {
    camera.clearColor = sky.horizon;
    camera.skyTopColor = sky.zenith;
    camera.skyGradient = true;
    engine::RenderSettings& light = engine::RenderSettings::current();
    // The clouds go into the shared render settings, not the camera, so dressing a second camera
    // replaces them.
    light.clouds = engine::ScatterSkyClouds(sky.clouds, sky.cloudSeed);
    auto* sun = camera.gameObject().addComponent<engine::SkySun>();
    sun->camera = &camera;
    // Worked out once from the disc size set at this moment; later changes to it don't move the
    // sun.
    sun->elevationDegrees = engine::SkySun::ElevationInView(
        sky.pitchDegrees, sky.fieldOfViewDegrees, light.sunDiscDegrees);
    sun->bearingOffsetDegrees = sky.sunBearingOffsetDegrees;
    sun->followSeconds = sky.sunFollowSeconds;
}
