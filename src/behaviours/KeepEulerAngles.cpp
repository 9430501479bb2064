// KeepEulerAngles.
#include "behaviours/KeepEulerAngles.h"

#include "engine/core/Transform.h"

// Sets the rotation again every frame, so a turn made in between does not last.
void KeepEulerAngles::update() {
    transform().setEulerAngles(mEulerAngle);
}
