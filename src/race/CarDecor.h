// CarDecor: what a race car's template hangs on its body besides the rules: model parts of its
// own, boost flames, slow-down smoke, the crash fire, the flight sparkle and the police light
// bar. Every effect starts hidden (its object inactive); the race shows and hides them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "race/VehicleLooks.h"

namespace engine {
class GameObject;
class Mesh;
class ParticleSystem;
}  // namespace engine

// A child object at a local position.
engine::GameObject* AddChild(engine::GameObject& parent, const std::string& name,
                             engine::Vec3 at = {});
// A model part of the body's own, beyond the stock car model (cargo, spoiler, stripe).
void AddPart(engine::GameObject& model, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
             engine::Vec3 at, engine::Color color);

struct SpeedEffects {
    std::vector<engine::ParticleSystem*> boosts;  // the two flames at the tail
    engine::GameObject* slowDown;                 // the smoke
};
SpeedEffects AddSpeedEffects(engine::GameObject& body, const CarSize& size);
// Fire of a crash, also the burst of a landing.
engine::ParticleSystem* AddCrashFire(engine::GameObject& body, const CarSize& size);
// Sparkle around the car while it flies.
engine::ParticleSystem* AddFlightEffect(engine::GameObject& body, const CarSize& size);
// Red and blue lamps on a bar across the roof; roof is its height above the ground.
void AddLightBar(engine::GameObject& body, float roof);
