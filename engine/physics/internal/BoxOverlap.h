// BoxOverlap: the narrow test for box pairs where either side is a trigger volume, which only
// has to tell whether the boxes overlap. Private to engine_physics.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Box pairs are tested by Bullet's box-box algorithm unless either side has no contact response:
// such a pair's manifold holds one point, at or inside the surface, while the boxes touch and
// none while they are apart. Bullet's contact points cost several times the test, and a trigger
// reads none of them.
void useBoxOverlapForTriggers(btCollisionDispatcher& dispatcher);

}  // namespace engine
