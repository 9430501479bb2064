// LookAtSomthing.
#include "behaviours/LookAtSomthing.h"

// Aims at the target's current position each frame; without a target the rotation is left alone.
void LookAtSomthing::update() {
    if (mTarget) transform().lookAt(mTarget->transform().position());
}
