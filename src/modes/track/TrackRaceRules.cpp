// The shared steps of the track race's parts.
#include "modes/track/TrackRaceRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "race/RaceLayers.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace TrackRace {

namespace {
// Stateless helpers over the home panel, the car manager and rigid bodies. The race flag is kept
// on the home panel, which is looked up at each call, so SetGameStart does nothing without one.
constexpr float kBlastUpwardsModifier = 1.0f;

HomePanel* Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}
}  // namespace

bool IsGameStart() {
    const HomePanel* home = Home();
    return home && home->mIsGameStart;
}

void SetGameStart(bool running) {
    if (HomePanel* home = Home()) home->mIsGameStart = running;
}

TrackPlayer* PlayerOf(const engine::Collider& collider) {
    if (auto* player = collider.gameObject().getComponentInParent<TrackPlayer>()) return player;
    // A collider outside the player's car still gets the race's player; without a manager, or a
    // player set on it, the result is null, so callers must test it.
    const TrackCarManager* manager = TrackCarManager::mInstance;
    return manager ? manager->mTrackPlayer.get() : nullptr;
}

void Release(engine::RigidBody& body) {
    body.setKinematic(false);
    body.setConstraints(engine::FreezeNone);
    body.gameObject().setLayer(kLooseLayer);
}

void Hold(engine::RigidBody& body) {
    body.setKinematic(false);
    body.setConstraints(engine::FreezeAll);
    body.gameObject().setLayer(RaceLayers::kCar);
}

// Blast does not unfreeze: a body still under Hold has to go through Release first to be thrown.
void Blast(engine::RigidBody& body, float force, engine::Vec3 offset, float radius) {
    body.addExplosionForce(force, body.transform().position() + offset, radius,
                           kBlastUpwardsModifier);
}

}  // namespace TrackRace
