// PathLevelSky: the level's sky colours on the main camera.
#include "content/path/PathLevelSky.h"

#include "engine/render/Camera.h"

void PathLevelSky::lateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || camera == painted_.get()) return;
    camera->clearColor = mHorizon;
    camera->skyTopColor = mZenith;
    camera->skyGradient = true;
    painted_ = camera;
}
