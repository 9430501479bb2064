// Stub: filled in by the path race work.
#include "modes/path/PathStartCameraTrigger.h"

void PathStartCameraTrigger::onTriggerEnter(engine::Collider& other) {}
