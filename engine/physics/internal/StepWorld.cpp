// StepWorld: the Bullet world the step runs, with its broadphase and dispatcher set up for a
// scene of mostly resting objects.
#include "engine/physics/internal/StepWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/internal/BoxOverlap.h"
#include "engine/physics/internal/PhysicsActor.h"

namespace engine {

namespace {
// The broadphase pairs objects by its trees' padded bounds; a pair whose own bounds (each
// already widened by the contact threshold) are apart cannot touch, and Bullet would only
// find that out through the shapes' full contact test. Cars riding just above the road are
// such pairs with the deck boxes under them at every step. Whatever the pair's manifold still
// held lies beyond the breaking distance now and goes, as the full test would have dropped it.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        manifolds[i]->clearManifold();
}

// Bullet's world with two per-step walks cut down to the objects they concern.
class StepWorld : public btDiscreteDynamicsWorld {
  public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
              btConstraintSolver* solver, btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        // A new proxy's bounds lack the contact threshold until the next full refresh.
        if (PhysicsActor* a = actorOf(o)) a->boundsRevision = -1;
        moversStale_ = true;
    }
    void removeCollisionObject(btCollisionObject* o) override {
        btDiscreteDynamicsWorld::removeCollisionObject(o);
        moversStale_ = true;
    }
    void removeRigidBody(btRigidBody* b) override {
        btDiscreteDynamicsWorld::removeRigidBody(b);
        moversStale_ = true;
    }

    // Bullet refreshes the bounds of every awake object, walking all of them. Static colliders
    // never wake (only a forced activation would, and they get none after they are made), so
    // only bodies and triggers are walked, in the world's order. A kinematic body or trigger that
    // nothing moved since its last refresh is not handed to the broadphase at all, so that it
    // moves into the tree of resting bounds like a sleeping body: triggers never sleep, and the
    // level's volumes kept the moving tree, which every pair search and ray walks, twice as big.
    void updateAabbs() override {
        for (btCollisionObject* o : movers()) {
            if (!o->isActive()) continue;
            PhysicsActor* a = actorOf(o);
            if (a && o->isStaticOrKinematicObject() &&
                a->boundsRevision == o->getUpdateRevisionInternal())
                continue;
            if (a) a->boundsRevision = o->getUpdateRevisionInternal();
            updateSingleAabb(o);
        }
    }

    // Kinematic bodies derive their velocity from their last move; Bullet looks for them among
    // all collision objects, the level's statics included. (They carry the static flag too, as
    // bodies without mass, so Bullet's list of non-static bodies does not hold them.)
    void saveKinematicState(btScalar timeStep) override {
        for (btCollisionObject* o : movers()) {
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

    // Bodies and triggers, in the world's order.
    const std::vector<btCollisionObject*>& movers() {
        if (moversStale_) {
            movers_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                const PhysicsActor* a = actorOf(m_collisionObjects[i]);
                if (!a || a->kind != PhysicsActor::Kind::Static)
                    movers_.push_back(m_collisionObjects[i]);
            }
            moversStale_ = false;
        }
        return movers_;
    }

  private:
    std::vector<btCollisionObject*> movers_;
    bool moversStale_ = true;
};

// Bullet numbers the objects that can join an island, and later stores each one's island,
// walking every collision object twice a step. The level's static colliders take no part in
// either (they never merge islands, and what the walks write on them never changes), so only
// the bodies and triggers are walked, numbered in the same order as Bullet numbers them.
class MoverIslands : public btSimulationIslandManager {
  public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : static_cast<StepWorld*>(world)->movers()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1.0f);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }
    void storeIslandActivationState(btCollisionWorld* world) override {
        int index = 0;
        for (btCollisionObject* o : static_cast<StepWorld*>(world)->movers()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Where the island pass finds the object again.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }
};

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The world owns its island manager and frees it as Bullet allocated it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MoverIslands), 16)) MoverIslands;
}
}  // namespace

// Pairs are found once per step, tree against tree, instead of each time a moved object's
// bounds are refreshed: queries between steps refresh bounds often and need no pairs.
std::unique_ptr<btDbvtBroadphase> makeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->m_deferedcollide = true;
    return broadphase;
}

std::unique_ptr<btCollisionDispatcher> makeDispatcher(btCollisionConfiguration& config) {
    auto dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    useBoxOverlapForTriggers(*dispatcher);
    dispatcher->setNearCallback(NearCallback);
    return dispatcher;
}

std::unique_ptr<btDiscreteDynamicsWorld> makeStepWorld(btDispatcher& dispatcher,
                                                       btBroadphaseInterface& broadphase,
                                                       btConstraintSolver& solver,
                                                       btCollisionConfiguration& config) {
    return std::make_unique<StepWorld>(&dispatcher, &broadphase, &solver, &config);
}

}  // namespace engine
