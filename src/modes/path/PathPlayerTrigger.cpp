// The trigger volume of the player's car: it collects speed props, pushes opponents ahead and
// knocks out the big and small cars it runs through.
#include "modes/path/PathPlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSpeedProp.h"
#include "modes/path/PathTriggerFinish.h"

namespace {
// A speed prop's boost: factor, seconds.
constexpr float kPropFactor = 1.5f;
constexpr float kPropSeconds = 3.0f;
// An opponent the player pushes is boosted out of the way; a big car slows the player down.
constexpr float kPushFactor = 1.5f;
constexpr float kBigCarSlowFactor = 0.5f;
constexpr float kImpactSeconds = 1.0f;

bool FinishLineArmed() {
    const PathCarManager* manager = PathCarManager::mInstance;
    return manager && manager->mPathTriggerFinish && !manager->mPathTriggerFinish->mIsFinish;
}

void CollectProp(PathPlayer& self, const engine::Collider& other) {
    self.SpeedUpImmed(kPropFactor, kPropSeconds);
    if (PathRace::FinishCueFired())
        self.AlterCameraPosition(4, 6, 0.5f);
    else
        self.AlterCameraPosition(8, 12, 3);
    const engine::Transform* root = other.transform().parent();
    if (PathSpeedProp* prop = root ? root->gameObject().getComponent<PathSpeedProp>() : nullptr)
        engine::World::current().destroy(&prop->gameObject());
}

// The player's kill of a car it ran through; the body is thrown as in every crash.
void RunThrough(PathPlayer& self, PathPlayer& car) {
    PathRace::CreditKill(self, PathRace::kKillScore);
    PathRace::KillFeedback(PathRace::kKillCaption);
    car.IAmDead();
    RaceRules::Vibrate();
    PathRace::ThrowBody(car, RaceRules::kHeavyCrash);
}
}  // namespace

void PathPlayerTrigger::onTriggerEnter(engine::Collider& other) {
    PathPlayer* self = mPathPlayer.get();
    if (!self || !FinishLineArmed()) return;
    const engine::GameObject& entering = other.gameObject();
    if (entering.compareTag("SpeedProp"))
        CollectProp(*self, other);
    else if (entering.compareTag("NormalCar"))
        PushOpponent(other);
    else if (entering.compareTag("BigThing"))
        HitBigCar(*self, other);
    else if (entering.compareTag("SmallThing"))
        HitSmallCar(*self, other);
}

void PathPlayerTrigger::PushOpponent(const engine::Collider& other) {
    const auto* rule = other.getComponent<PathAICollider>();
    PathPlayer* opponent = rule ? rule->mPathAI.get() : nullptr;
    if (!opponent || opponent->mIsOutofControl) return;
    RaceRules::MoneyBurst(transform().position());
    RaceRules::Vibrate();
    opponent->SpeedUpImmed(kPushFactor, kImpactSeconds);
}

void PathPlayerTrigger::HitBigCar(PathPlayer& self, const engine::Collider& other) {
    PathPlayer* car = PathRace::ExpectedCarOf(other, "PathPlayerTrigger");
    if (!car || car->mIsOutofControl) return;
    RaceRules::MoneyBurst(transform().position());
    self.SpeedUpImmed(kBigCarSlowFactor, kImpactSeconds);
    RunThrough(self, *car);
}

// The burst shows whatever the small car's state.
void PathPlayerTrigger::HitSmallCar(PathPlayer& self, const engine::Collider& other) {
    RaceRules::MoneyBurst(transform().position());
    PathPlayer* car = PathRace::CarOf(other);
    if (car && !car->mIsOutofControl) RunThrough(self, *car);
}
