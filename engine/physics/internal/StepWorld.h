// StepWorld: makes the Bullet world the step runs, with the broadphase and dispatcher it needs.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

// Pairs are found once per step, tree against tree, not each time a bound is refreshed.
std::unique_ptr<btDbvtBroadphase> makeBroadphase();
// Trigger box pairs get the overlap test alone; pairs whose own bounds are apart skip the shapes'
// contact test.
std::unique_ptr<btCollisionDispatcher> makeDispatcher(btCollisionConfiguration& config);
// Bullet's world with the per-step walks over every object cut down to the bodies and triggers.
std::unique_ptr<btDiscreteDynamicsWorld> makeStepWorld(btDispatcher& dispatcher,
                                                       btBroadphaseInterface& broadphase,
                                                       btConstraintSolver& solver,
                                                       btCollisionConfiguration& config);

}  // namespace engine
