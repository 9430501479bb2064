// Stub: filled in by the path race work.
#include "modes/path/PathPlayerWallTrigger.h"

#include "engine/core/Vector.h"

void PathPlayerWallTrigger::LandFinish() {}
void PathPlayerWallTrigger::ReCoveryTail() {}
float PathPlayerWallTrigger::NearestPathDistance(const engine::RacePathComponent& path,
                                                 engine::Vec3 position) {
    return 0.0f;
}
void PathPlayerWallTrigger::onTriggerEnter(engine::Collider& other) {}
