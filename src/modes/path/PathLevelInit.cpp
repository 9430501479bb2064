// Stub: filled in by the path race work.
#include "modes/path/PathLevelInit.h"

PathLevelInit* PathLevelInit::mInstance = nullptr;

void PathLevelInit::ResetGame() {}
PathLevelInit::PathLevelInit() {
    mInstance = this;
}
PathLevelInit::~PathLevelInit() {
    if (mInstance == this) mInstance = nullptr;
}
