// Stub: filled in by the path race work.
#include "modes/path/PathCrownRotation.h"

void PathCrownRotation::update() {}
