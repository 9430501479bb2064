// Stub: filled in by the path race work.
#include "modes/path/PathSmallCarCollider.h"

void PathSmallCarCollider::onCollisionEnter(const engine::Collision& collision) {}
