// Stub: filled in by the path race work.
#include "modes/path/PathCarTyreTail.h"

void PathCarTyreTail::update() {}
