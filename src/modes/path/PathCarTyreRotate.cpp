// PathCarTyreRotate: a wheel's spin while the race runs.
#include "modes/path/PathCarTyreRotate.h"

#include "engine/core/GameObject.h"
#include "modes/path/PathRaceRules.h"

void PathCarTyreRotate::update() {
    if (PathRace::IsGameStart()) transform().rotate({kDegreesPerFrame, 0, 0}, engine::Space::Self);
}
