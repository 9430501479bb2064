// CarHits: what the physics car controllers share when their body hits something: the log line,
// the throw of a car that loses control in a heavy hit, the push that clears a light body out of
// the way, and setting the car on fire.
#pragma once

#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace CarHits {

// Below this mass (kg) a body is light and is simply pushed out of the way.
inline constexpr float kLightBodyMass = 100.0f;

// "hit:<name>    mass :<mass>   degree :<degree>" for the developer.
void LogHit(const engine::Collision& collision, float degree);
// Whether a hit at this contact angle (degrees) came from the front or from behind.
bool FromFrontOrBehind(float degree);
// Throws the car's own body up and away from just below the contact point.
void ThrowCar(engine::RigidBody& car, engine::Vec3 contact);
void PushLightBody(engine::RigidBody& body, engine::Vec3 contact);
// Switches every fire's object on.
void Light(const std::vector<engine::Ref<engine::ParticleSystem>>& fires);

}  // namespace CarHits
