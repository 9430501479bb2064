// Stub: filled in by the path race work.
#include "modes/path/PathBigCarCollider.h"

void PathBigCarCollider::onCollisionEnter(const engine::Collision& collision) {}
