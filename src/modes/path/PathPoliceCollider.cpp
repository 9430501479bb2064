// Stub: filled in by the path race work.
#include "modes/path/PathPoliceCollider.h"

void PathPoliceCollider::onCollisionEnter(const engine::Collision& collision) {}
