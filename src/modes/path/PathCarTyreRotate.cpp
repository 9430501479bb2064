// PathCarTyreRotate: a wheel's spin while the race runs.
#include "modes/path/PathCarTyreRotate.h"

#include "engine/core/GameObject.h"
#include "modes/path/PathRaceRules.h"

namespace {
// The same turn every frame, made once: a hundred wheels turn each frame.
const engine::Quat kTurn = engine::Quat::euler({PathCarTyreRotate::kDegreesPerFrame, 0, 0});
}  // namespace

void PathCarTyreRotate::update() {
    if (!PathRace::IsGameStart()) return;
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * kTurn);
}
