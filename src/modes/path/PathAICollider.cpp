// The body contact rules of a named opponent: who crashes, who is credited, how hard it is thrown.
#include "modes/path/PathAICollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
// The slow-down of running into a police car: factor, seconds.
constexpr float kPoliceSlowFactor = 0.5f;
constexpr float kPoliceSlowSeconds = 1.0f;

void HitPolice(PathPlayer& self, const engine::Collider& other) {
    self.SpeedUpImmed(kPoliceSlowFactor, kPoliceSlowSeconds);
    PathRace::CreditKill(self, PathRace::kPoliceKillScore);
    if (PathPlayer* police = PathRace::ExpectedCarOf(other, "PathAICollider"))
        PathRace::CrashResponse(*police, RaceRules::kLightCrash);
}

// An opponent ahead is rammed from behind, unless the one behind is itself a wreck.
void HitByOpponent(PathPlayer& self, const engine::Collider& other) {
    PathPlayer* rammer = PathRace::CarOf(other);
    if (!rammer || self.mDistanceTravelled <= rammer->mDistanceTravelled) return;
    const auto* rule = other.getComponent<PathAICollider>();
    if (rule && rule->mPathAI && rule->mPathAI->mIsOutofControl) return;
    PathRace::CreditKill(*rammer, PathRace::kKillScore);
    PathRace::CrashResponse(self, RaceRules::kLightCrash);
}
}  // namespace

int PathAICollider::FindPlayerCar() const {
    int found = 0;
    if (!PathCarManager::mInstance) return found;
    const auto& cars = PathCarManager::mInstance->mPathPlayerList;
    for (int i = 0; i < static_cast<int>(cars.size()); ++i)
        if (cars[i] && cars[i]->gameObject().compareTag("Player")) found = i;
    return found;
}

void PathAICollider::onCollisionEnter(const engine::Collision& collision) {
    PathPlayer* self = mPathAI.get();
    if (!self || self->mIsOutofControl || PathRace::IsFinished()) return;
    const engine::Collider& other = *collision.collider;
    const engine::GameObject& hit = other.gameObject();
    if (hit.compareTag("Police"))
        HitPolice(*self, other);
    else if (hit.compareTag("SmallThing") || hit.compareTag("BigThing"))
        PathRace::KnockOut(*self, other, RaceRules::kKnockOutCrash);
    else if (hit.compareTag("Player"))
        HitByPlayer(*self);
    else if (hit.compareTag("NormalCar"))
        HitByOpponent(*self, other);
}

// Only a player behind or level with this opponent has run into it.
void PathAICollider::HitByPlayer(PathPlayer& self) {
    const PathPlayer* player = PathRace::PlayerCar();
    if (!player || player->mDistanceTravelled > self.mDistanceTravelled) return;
    RaceRules::MoneyBurst(transform().position());
    if (PathPlayer* credited = PathCarManager::mInstance->mPathPlayerList[FindPlayerCar()].get())
        PathRace::CreditKill(*credited, PathRace::kKillScore);
    PathRace::KillFeedback(PathRace::kKillCaption);
    RaceRules::Vibrate();
    PathRace::CrashResponse(self, RaceRules::kCrash);
}
