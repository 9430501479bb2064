// Stub: filled in by the path race work.
#include "modes/path/PathSelectPlayer.h"

void PathSelectPlayer::update() {}
