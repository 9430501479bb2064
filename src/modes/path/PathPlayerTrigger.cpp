// Stub: filled in by the path race work.
#include "modes/path/PathPlayerTrigger.h"

void PathPlayerTrigger::onTriggerEnter(engine::Collider& other) {}
