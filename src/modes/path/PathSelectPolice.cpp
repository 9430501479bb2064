// PathSelectPolice: a police car's speed and lane against the player's car.
#include "modes/path/PathSelectPolice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "modes/path/PathPlayer.h"

namespace {
// Once this far ahead of the player the police car slows and moves into the player's lane.
constexpr float kBlockAhead = 4.0f;
constexpr float kBlockSpeed = 20.0f;  // metres per second
constexpr float kChaseSpeed = 25.0f;
}  // namespace

void PathSelectPolice::update() {
    if (!mPathPlayer) return;
    PathPlayer& police = *mPathPlayer;
    const PathPlayer* player = police.PlayerCar();
    if (!player) return;
    const float ahead = police.mDistanceTravelled - player->mDistanceTravelled;
    if (ahead > kBlockAhead) {
        if (police.mCarTransform && player->mCarTransform) {
            engine::Transform& body = police.mCarTransform->transform();
            engine::Vec3 p = body.localPosition();
            p.y = engine::lerp(p.y, player->mCarTransform->transform().localPosition().y,
                               engine::Time::deltaTime());
            body.setLocalPosition(p);
        }
        police.mSpeed = kBlockSpeed;
    }
    if (ahead < 0.0f) police.mSpeed = kChaseSpeed;
}
