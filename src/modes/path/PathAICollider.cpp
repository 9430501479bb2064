// Stub: filled in by the path race work.
#include "modes/path/PathAICollider.h"

int PathAICollider::FindPlayerCar() const {
    return 0;
}
void PathAICollider::onCollisionEnter(const engine::Collision& collision) {}
