// The ground keeper: height and pitch from a front and a rear probe.
#include "modes/track/TrackRotationDetector.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/GroundHeightField.h"

float TrackRotationDetector::Pitch(float h1, float h2, float distance) {
    if (h1 - h2 == 0.0f || !(distance > 0.0f)) return 0.0f;
    const float sine = std::fmax(-1.0f, std::fmin(1.0f, (h1 - h2) / distance));
    return std::asin(sine) / kHalfTurn * 180.0f;
}

void TrackRotationDetector::update() {
    if (!mFrontFront || !mFrontBack || !mCar || !mGround) return;
    engine::Vec3 h1 = mFrontFront->transform().position();
    const std::optional<float> front = mGround->heightBelow(h1, kProbeLength);
    if (!front) return;
    engine::Vec3 h2 = mFrontBack->transform().position();
    const std::optional<float> back = mGround->heightBelow(h2, kProbeLength);
    if (!back) return;
    h1.y = *front;
    h2.y = *back;
    engine::Transform& car = mCar->transform();
    const engine::Vec3 at = car.position();
    // The car's heading is kept: the yaw of its Euler angles, read from where its nose points
    // (the same angle for a car pitched less than a quarter turn, for a tenth of the sums).
    const engine::Vec3 nose = car.forward();
    const float yaw = std::atan2(nose.x, nose.z) / kHalfTurn * 180.0f;
    const float k = Pitch(h1.y, h2.y, (h1 - h2).length());
    // Euler angles (-k, yaw, 0): the turn about z that would come first is none.
    const engine::Quat pose = engine::Quat::angleAxis(yaw, engine::Vec3::up()) *
                              engine::Quat::angleAxis(-k, engine::Vec3::right());
    car.setPositionAndRotation({at.x, (h1.y + h2.y) * 0.5f + kRideHeight, at.z}, pose);
}
