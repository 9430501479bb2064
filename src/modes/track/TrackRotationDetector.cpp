// The ground keeper: height and pitch from a front and a rear probe.
#include "modes/track/TrackRotationDetector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr engine::Vec3 kDown{0.0f, -1.0f, 0.0f};
}  // namespace

float TrackRotationDetector::Pitch(float h1, float h2, float distance) {
    if (h1 - h2 == 0.0f || !(distance > 0.0f)) return 0.0f;
    const float sine = std::fmax(-1.0f, std::fmin(1.0f, (h1 - h2) / distance));
    return std::asin(sine) / kHalfTurn * 180.0f;
}

void TrackRotationDetector::update() {
    if (!mFrontFront || !mFrontBack || !mCar) return;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    const auto front =
        physics.raycast(mFrontFront->transform().position(), kDown, kProbeLength, mLayerMask);
    if (!front) return;
    const auto back =
        physics.raycast(mFrontBack->transform().position(), kDown, kProbeLength, mLayerMask);
    if (!back) return;
    const engine::Vec3 h1 = front->point;
    const engine::Vec3 h2 = back->point;
    engine::Transform& car = mCar->transform();
    const engine::Vec3 at = car.position();
    car.setPosition({at.x, (h1.y + h2.y) * 0.5f + kRideHeight, at.z});
    const float k = Pitch(h1.y, h2.y, (h1 - h2).length());
    car.setEulerAngles({-k, car.eulerAngles().y, 0.0f});
}
