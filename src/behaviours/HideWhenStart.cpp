// HideWhenStart.
#include "behaviours/HideWhenStart.h"

#include "engine/core/GameObject.h"

// Switches off the whole object, not just this component, when start runs.
void HideWhenStart::start() {
    gameObject().setActive(false);
}
