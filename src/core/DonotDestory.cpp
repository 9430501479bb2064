// Marks the object to survive scene loads as soon as it is created.
#include "core/DonotDestory.h"

#include "engine/core/World.h"

void DonotDestory::awake() {
    world().markSurviveSceneLoad(gameObject());
}
