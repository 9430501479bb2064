// A speed prop stands where it is generated: on its path at its distance, at its lateral offset.
#include "modes/path/PathSpeedProp.h"

#include "engine/core/GameObject.h"
#include "engine/paths/RacePathComponent.h"

void PathSpeedProp::UpdateSpeedPropPosition() {
    if (!mRacePath) return;
    transform().setPositionAndRotation(
        mRacePath->pointAtDistance(mDistanceTravelled, mEndOfPathMode),
        mRacePath->rotationAtDistance(mDistanceTravelled, mEndOfPathMode));
    if (mSpeedUpTransform) mSpeedUpTransform->transform().setLocalPosition({0, mXOffset, 0});
}
