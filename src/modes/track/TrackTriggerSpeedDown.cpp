// The slow-down pad: works every time; only a later boost brings the factor back up.
#include "modes/track/TrackTriggerSpeedDown.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "modes/track/TrackPlayer.h"

void TrackTriggerSpeedDown::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* player = other.gameObject().getComponentInParent<TrackPlayer>();
    if (!player) return;
    engine::Ref<TrackPlayer> car = player;
    engine::tweenFloat(*player, player->mSpeedFact, mTargetSpeed, mTime, [car](float v) {
        if (car) car->mSpeedFact = v;
    });
}
