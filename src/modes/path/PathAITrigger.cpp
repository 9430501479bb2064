// Stub: filled in by the path race work.
#include "modes/path/PathAITrigger.h"

void PathAITrigger::onTriggerEnter(engine::Collider& other) {}
