// Stub: filled in by the path race work.
#include "modes/path/PathSelectAI.h"

void PathSelectAI::PickAPath() {}
void PathSelectAI::update() {}
