// Stub: filled in by the path race work.
#include "modes/path/PathCarTyreRotate.h"

void PathCarTyreRotate::update() {}
