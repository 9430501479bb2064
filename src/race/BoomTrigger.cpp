// BoomTrigger: the explosion's push on the police cars and its effect.
#include "race/BoomTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "race/CurrentRace.h"

namespace {
// When a collider tagged Player enters, pushes the police cars away from one shared centre, then
// shows the effect and stops the race camera.
constexpr float kBoomForce = 10000.0f;           // newtons
const engine::Vec3 kBoomCentreOffset{0, -2, 2};  // metres from the first police car
constexpr float kBoomRadius = 30.0f;             // metres
constexpr float kBoomUpwardsModifier = 40.0f;
}  // namespace

void BoomTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    BlowPoliceAway();
    if (mBoomEffect) mBoomEffect->setActive(true);
    if (CurrentRace* race = CurrentRace::Get()) race->StopRaceCamera();
}

void BoomTrigger::BlowPoliceAway() {
    // The centre is taken from the first car, so if that one is gone none is pushed; the effect
    // and the camera stop still follow.
    if (mPoliceList.empty() || !mPoliceList.front()) return;
    // Worked out once, below the first car and to its +z side along the world axes, so that car is
    // thrown up and toward -z.
    const engine::Vec3 centre = mPoliceList.front()->transform().position() + kBoomCentreOffset;
    for (const engine::Ref<engine::RigidBody>& police : mPoliceList) {
        if (police)
            police->addExplosionForce(kBoomForce, centre, kBoomRadius, kBoomUpwardsModifier);
    }
}
