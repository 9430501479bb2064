// The level anchor: a singleton per loaded level, and the reset of the level's race flags.
#include "modes/path/PathLevelInit.h"

#include "modes/path/PathFinishCameraTrigger.h"
#include "modes/path/PathStartCameraTrigger.h"
#include "modes/path/PathTriggerFinish.h"

PathLevelInit* PathLevelInit::mInstance = nullptr;

PathLevelInit::PathLevelInit() {
    mInstance = this;
}

PathLevelInit::~PathLevelInit() {
    if (mInstance == this) mInstance = nullptr;
}

void PathLevelInit::ResetGame() {
    if (mPathTriggerFinish) mPathTriggerFinish->mIsFinish = false;
    if (mPathFinishCameraTrigger) mPathFinishCameraTrigger->mIsFinish = false;
    if (mPathStartCameraTrigger) mPathStartCameraTrigger->mIsStart = false;
}
