// A level's boost zone: the player or an opponent entering it runs at double speed for five
// seconds; a second zone restarts the boost.
#include "modes/path/PathSpeedUpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
constexpr float kBoostFactor = 2.0f;
constexpr float kBoostSeconds = 5.0f;
}  // namespace

void PathSpeedUpTrigger::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& entering = other.gameObject();
    if (!entering.compareTag("Player") && !entering.compareTag("NormalCar")) return;
    if (PathPlayer* car = PathRace::CarOf(other)) car->SpeedUpImmed(kBoostFactor, kBoostSeconds);
}
