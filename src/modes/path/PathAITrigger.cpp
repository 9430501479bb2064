// The trigger volume in front of a named opponent: the player or another opponent pushing into
// it slows this opponent and pushes the other ahead; big and small cars entering it are knocked
// out for this opponent's kill.
#include "modes/path/PathAITrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
// A push: the car in front slows, the one behind it is boosted, for a second.
constexpr float kSlowFactor = 0.5f;
constexpr float kPushFactor = 1.5f;
constexpr float kPushSeconds = 1.0f;

// Between the two camera cues the camera pulls back to show the push.
void PushedByPlayer(PathPlayer& self) {
    if (PathRace::StartCueFired() && !PathRace::FinishCueFired())
        self.AlterCameraPosition(8, 12, 3);
    self.SpeedUpImmed(kSlowFactor, kPushSeconds);
    if (PathPlayer* player = PathRace::PlayerCar()) player->SpeedUpImmed(kPushFactor, kPushSeconds);
}

void PushedByOpponent(PathPlayer& self, const engine::Collider& other) {
    self.SpeedUpImmed(kSlowFactor, kPushSeconds);
    const auto* rule = other.getComponent<PathAICollider>();
    if (rule && rule->mPathAI) rule->mPathAI->SpeedUpImmed(kPushFactor, kPushSeconds);
}
}  // namespace

void PathAITrigger::onTriggerEnter(engine::Collider& other) {
    PathPlayer* self = mPathAI.get();
    if (!self || self->mIsOutofControl || PathRace::IsFinished()) return;
    const engine::GameObject& entering = other.gameObject();
    if (entering.compareTag("Player")) {
        PushedByPlayer(*self);
    } else if (entering.compareTag("NormalCar")) {
        PushedByOpponent(*self, other);
    } else if (entering.compareTag("BigThing")) {
        if (self->mIsPlayerDie) return;
        self->SpeedUpImmed(kSlowFactor, kPushSeconds);
        PathRace::KnockOut(*self, other, RaceRules::kHeavyCrash);
    } else if (entering.compareTag("SmallThing")) {
        PathRace::KnockOut(*self, other, RaceRules::kHeavyCrash);
    }
}
