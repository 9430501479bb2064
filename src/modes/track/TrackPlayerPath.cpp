// An object running round a circuit, and the push it gives the cars that meet it.
#include "modes/track/TrackPlayerPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/paths/CircuitFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {
constexpr engine::Vec3 kAboveRoute{0.0f, 0.1f, 0.0f};
constexpr float kPushDepth = 1.0f;
}  // namespace

// The follower supplies only the circuit and the started flag; the distance is counted here. It
// stands still until both are there, then grows with frame time: at an mSped of 10, a frame of
// 0.02 s adds 0.2.
void TrackPlayerPath::lateUpdate() {
    engine::CircuitFollower* follower = mCircuitFollower.get();
    if (!follower || !follower->started() || !follower->circuit()) return;
    mDistance += mSped * engine::Time::deltaTime();
    transform().setPosition(follower->circuit()->routePosition(mDistance) + kAboveRoute);
}

void TrackPlayerPath::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Car")) return;
    engine::RigidBody* body = other.attachedRigidBody();
    if (!body) return;
    // The upper end of an integer range is left out, so a and b are each -1 or 0.
    const auto a = static_cast<float>(engine::Random::range(-1, 1));
    const auto b = static_cast<float>(engine::Random::range(-1, 1));
    // The centre lies below the car's origin, which gives the push an upward part. With a = -1 and
    // b = 0 it is at (-1, -1, 0) from the origin, and the car is thrown up and towards positive x.
    body->addExplosionForce(
        kPushForce, other.transform().position() + engine::Vec3{a, -kPushDepth, b}, kPushRadius);
}
