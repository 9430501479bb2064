// Stub: filled in by the path race work.
#include "modes/path/PathFinishCameraTrigger.h"

void PathFinishCameraTrigger::onTriggerEnter(engine::Collider& other) {}
