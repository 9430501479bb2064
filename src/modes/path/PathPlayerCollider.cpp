// Stub: filled in by the path race work.
#include "modes/path/PathPlayerCollider.h"

void PathPlayerCollider::onCollisionEnter(const engine::Collision& collision) {}
