// Stub: filled in by the path race work.
#include "modes/path/PathSpeedProp.h"

void PathSpeedProp::UpdateSpeedPropPosition() {}
