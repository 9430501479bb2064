// PathCrownRotation: the leader's crown's spin.
#include "modes/path/PathCrownRotation.h"

#include "engine/core/GameObject.h"

void PathCrownRotation::update() {
    transform().rotate({0, mRotateSpeed, 0}, engine::Space::Self);
}
