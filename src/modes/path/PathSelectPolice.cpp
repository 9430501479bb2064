// Stub: filled in by the path race work.
#include "modes/path/PathSelectPolice.h"

void PathSelectPolice::update() {}
