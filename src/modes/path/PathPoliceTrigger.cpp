// Stub: filled in by the path race work.
#include "modes/path/PathPoliceTrigger.h"

void PathPoliceTrigger::onTriggerEnter(engine::Collider& other) {}
