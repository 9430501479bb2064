// Stub: filled in by the path race work.
#include "modes/path/PathSpeedUpTrigger.h"

void PathSpeedUpTrigger::onTriggerEnter(engine::Collider& other) {}
