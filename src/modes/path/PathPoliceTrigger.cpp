// The trigger volume in front of a police car: the player or an opponent entering it is slowed
// and the police car is wrecked; big and small cars entering it are wrecked. No kill is credited.
#include "modes/path/PathPoliceTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
// The slow-down of the car the police car runs into: factor, seconds.
constexpr float kSlowFactor = 0.5f;
constexpr float kSlowSeconds = 1.0f;

void Slow(PathPlayer* car) {
    if (car) car->SpeedUpImmed(kSlowFactor, kSlowSeconds);
}

void WreckThing(const engine::Collider& other) {
    if (PathPlayer* car = PathRace::ExpectedCarOf(other, "PathPoliceTrigger"))
        PathRace::CrashResponse(*car, RaceRules::kCrash);
}
}  // namespace

void PathPoliceTrigger::onTriggerEnter(engine::Collider& other) {
    PathPlayer* self = mPolicePathPlayer.get();
    if (!self || PathRace::IsFinished()) return;
    const engine::GameObject& entering = other.gameObject();
    if (entering.compareTag("Player")) {
        Slow(PathRace::PlayerCar());
        PathRace::CrashResponse(*self, RaceRules::kLightCrash);
    } else if (entering.compareTag("NormalCar")) {
        const auto* rule = other.getComponent<PathAICollider>();
        if (rule) Slow(rule->mPathAI.get());
        PathRace::CrashResponse(*self, RaceRules::kLightCrash);
    } else if (entering.compareTag("BigThing")) {
        if (!self->mIsPlayerDie) WreckThing(other);
    } else if (entering.compareTag("SmallThing")) {
        WreckThing(other);
    }
}
