// The finish camera cue: the player's pass brings the camera close and arms the finish line.
// Generated big cars left behind stop where they stand: their path-car behaviour is removed.
#include "modes/path/PathFinishCameraTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
// Big cars further behind the player than this are left standing, metres.
constexpr float kLeftBehind = 5.0f;

void StopBigCarsBehindPlayer() {
    const PathPlayer* player = PathRace::PlayerCar();
    if (!player) return;
    PathCarManager& manager = *PathCarManager::mInstance;
    for (const engine::Ref<PathPlayer>& car : manager.mGenerateSpeedCarList)
        if (car && car->mDistanceTravelled < player->mDistanceTravelled - kLeftBehind)
            manager.StopGeneratedBigCar(*car);
}
}  // namespace

void PathFinishCameraTrigger::onTriggerEnter(engine::Collider& other) {
    if (mIsFinish) return;
    if (other.gameObject().compareTag("Player")) {
        mIsFinish = true;
        if (PathPlayer* car = PathRace::CarOf(other)) car->AlterCameraPosition(4, 6, 0.5f);
    }
    StopBigCarsBehindPlayer();
}
