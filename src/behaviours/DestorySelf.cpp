// DestorySelf: the delay counts down on frame time.
#include "behaviours/DestorySelf.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

void DestorySelf::update() {
    mDelayTime -= engine::Time::deltaTime();
    if (mDelayTime <= 0.0f) world().destroy(&gameObject());
}
