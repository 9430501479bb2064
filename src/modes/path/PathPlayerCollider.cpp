// The body contact rules of the player's car: a police car it touches is knocked out for a
// reward; touching the ground during the race is the player's crash.
#include "modes/path/PathPlayerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
// The impact of a police car slows the player: factor, seconds.
constexpr float kPoliceSlowFactor = 0.5f;
constexpr float kPoliceSlowSeconds = 1.0f;

// Off the road or out of a flight onto the ground: the race stops here, the camera closes in.
void HitGround(PathPlayer& self) {
    RaceRules::Vibrate();
    self.AlterCameraPosition(4, 6, 1);
    self.IAmDead();
    PathRace::Show(self.mOilFireBoom, true);
    PathRace::SetGameStart(false);
    PathRace::ThrowBody(self, RaceRules::kCrash);
}
}  // namespace

void PathPlayerCollider::onCollisionEnter(const engine::Collision& collision) {
    PathPlayer* self = mPathPlayer.get();
    if (!self || PathRace::IsFinished()) return;
    const engine::Collider& other = *collision.collider;
    if (other.gameObject().compareTag("Police"))
        HitPolice(*self, other);
    else if (other.gameObject().compareTag("Ground") && PathRace::IsGameStart())
        HitGround(*self);
}

// mIsDeath is only ever set on the player's car, so a police car pays at every new contact
// until it is removed.
void PathPlayerCollider::HitPolice(PathPlayer& self, const engine::Collider& other) {
    PathPlayer* police = PathRace::ExpectedCarOf(other, "PathPlayerCollider");
    if (!police || police->mIsDeath) return;
    RaceRules::Vibrate();
    PathRace::CreditKill(self, PathRace::kPoliceKillScore);
    PathRace::KillFeedback(PathRace::kPoliceKillCaption);
    RaceRules::MoneyBurst(transform().position());
    self.SpeedUpImmed(kPoliceSlowFactor, kPoliceSlowSeconds);
    PathRace::CrashResponse(*police, RaceRules::kLightCrash);
}
