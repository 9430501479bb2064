// A traffic car's start.
#include "modes/track/TrackNormalCar.h"

#include "engine/core/GameObject.h"
#include "engine/paths/WaypointMover.h"

// Starts the car's mover and puts the visible car at its sideways offset; either reference may be
// unset.
void TrackNormalCar::GameStart() {
    if (mTrackPath) mTrackPath->startMove();
    if (mCar) mCar->transform().setLocalPosition({mXOffset, 0.0f, 0.0f});
}
