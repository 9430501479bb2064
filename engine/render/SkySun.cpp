// SkySun: the sun disc's place in a chase camera's band of sky and its eased bearing.
#include "engine/render/SkySun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Degrees of sky left between the disc and the horizon below it or the top edge above it: the
// far ground's haze reaches a little over the horizon, and a disc touching the edge reads as cut.
constexpr float kHorizonClearance = 1.0f;
constexpr float kEdgeClearance = 1.5f;
}  // namespace

float SkySun::ElevationInView(float pitchDegrees, float fieldOfViewDegrees, float discDegrees) {
    const float radius = discDegrees * 0.5f;
    const float lowest = radius + kHorizonClearance;
    const float top = fieldOfViewDegrees * 0.5f - pitchDegrees;  // the top edge's elevation
    const float highest = top - radius - kEdgeClearance;
    // As high as the edge lets it: over the roofs, stands and hills along a road.
    return std::max(lowest, highest);
}

float SkySun::EaseBearing(float current, float target, float dt, float seconds) {
    if (seconds <= 0.0f) return target;
    const float share = 1.0f - std::exp(-std::max(dt, 0.0f) / seconds);
    return current + deltaAngle(current, target) * share;
}

void SkySun::onEnable() {
    placed_ = false;
}

void SkySun::onDisable() {
    RenderSettings::current().sunDiscDirection.reset();
}

void SkySun::lateUpdate() {
    Camera* view = camera ? camera.get() : Camera::main();
    if (!view) return;
    const Vec3 forward = view->transform().forward();
    if (Vec3{forward.x, 0.0f, forward.z}.sqrLength() < 1e-6f) return;  // straight down: keep it
    const float heading = std::atan2(forward.x, forward.z) * kRadToDeg + bearingOffsetDegrees;
    bearing_ = placed_ ? EaseBearing(bearing_, heading, Time::deltaTime(), followSeconds) : heading;
    placed_ = true;
    const float b = bearing_ * kDegToRad;
    const float e = elevationDegrees * kDegToRad;
    RenderSettings::current().sunDiscDirection =
        Vec3{std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e)};
}

}  // namespace engine
