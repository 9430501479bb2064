// The boost pad: one use, then it is gone.
#include "modes/track/TrackTriggerSpeedUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/track/TrackPlayer.h"

void TrackTriggerSpeedUp::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    gameObject().setActive(false);
    if (auto* player = other.gameObject().getComponentInParent<TrackPlayer>())
        player->SpeedUp(mUpFact, mTime);
}
