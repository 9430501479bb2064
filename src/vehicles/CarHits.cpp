// CarHits: the controllers' shared hit steps and their strengths.
#include "vehicles/CarHits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Stateless helpers for a car's collisions. Both pushes are explosion forces whose centre is the
// contact point minus an offset, so the offset's direction is roughly the way the body is driven.
constexpr float kThrowForce = 500000.0f;  // newtons
constexpr float kThrowRadius = 5.0f;      // metres
constexpr float kThrowUpwards = 300000.0f;
constexpr float kThrowSpread = 0.5f;  // metres either way across and along the car

constexpr float kLightPushForce = 400.0f;
const engine::Vec3 kLightPushOffset{0.0f, 1.0f, 1.0f};  // taken from the contact point
constexpr float kLightPushRadius = 7.0f;
constexpr float kLightPushUpwards = 300.0f;
}  // namespace

namespace CarHits {

void LogHit(const engine::Collision& collision, float degree) {
    engine::Log::info("hit:" + collision.collider->name() +
                      "    mass :" + engine::formatGeneral(collision.rigidBody->mass()) +
                      "   degree :" + engine::formatGeneral(degree));
}

// The side band includes its ends: 45 and 135 give false, 44.9 gives true. PoliceCar's own side
// test leaves both ends out.
bool FromFrontOrBehind(float degree) {
    return degree < 45.0f || degree > 135.0f;
}

void ThrowCar(engine::RigidBody& car, engine::Vec3 contact) {
    // Subtracting y 1 puts the centre a metre below the contact, which lifts the car; the random x
    // and z vary the way it tumbles.
    const engine::Vec3 offset{engine::Random::range(-kThrowSpread, kThrowSpread), 1.0f,
                              engine::Random::range(-kThrowSpread, kThrowSpread)};
    car.addExplosionForce(kThrowForce, contact - offset, kThrowRadius, kThrowUpwards);
}

void PushLightBody(engine::RigidBody& body, engine::Vec3 contact) {
    // A contact at (2, 1, 10) puts the centre at (2, 0, 9), so the push goes up and toward +z in
    // world axes, whichever way the car faces.
    body.addExplosionForce(kLightPushForce, contact - kLightPushOffset, kLightPushRadius,
                           kLightPushUpwards);
}

void Light(const std::vector<engine::Ref<engine::ParticleSystem>>& fires) {
    for (const engine::Ref<engine::ParticleSystem>& fire : fires) {
        if (fire) fire->gameObject().setActive(true);
    }
}

}  // namespace CarHits
