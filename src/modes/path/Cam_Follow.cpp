// Stub: filled in by the path race work.
#include "modes/path/Cam_Follow.h"

void Cam_Follow::ResetCameraPosition() {}
void Cam_Follow::Pause() {}
void Cam_Follow::lateUpdate() {}
