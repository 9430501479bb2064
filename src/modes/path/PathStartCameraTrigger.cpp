// The start camera cue: the player's first pass brings the camera in to the race distance and
// lets the opponents steer. The flag holds until the level's reset.
#include "modes/path/PathStartCameraTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

void PathStartCameraTrigger::onTriggerEnter(engine::Collider& other) {
    if (mIsStart || !other.gameObject().compareTag("Player")) return;
    mIsStart = true;
    if (PathPlayer* car = PathRace::CarOf(other)) car->AlterCameraPosition(5.5f, 7.5f, 2);
}
