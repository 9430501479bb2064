// BulletScene: the world's setup, the registration of colliders and bodies, which pairs may
// touch, and the order of one step.
#include "engine/physics/internal/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/StepWorld.h"

namespace engine {

namespace {

// A body that has stayed slow this long falls asleep, and a wreck at rest then costs the step
// nothing until something touches it (Bullet's own default, 2 s, kept most of a race's thrown
// cars awake for their whole short lives).
constexpr float kSecondsToSleep = 0.4f;
// Padding of the broadphase tree's bounds, metres (Bullet's default is 5 cm). Whatever moves in a
// race moves further than that every step, so the padding spares it no tree update; it only
// pairs more objects that are not touching. A centimetre still keeps resting jitter off the tree.
constexpr float kTreePadding = 0.01f;
// Rebuilding the tree of resting bounds splits it top-down until groups are this small, then
// pairs the leaves of each group bottom-up (cost growing with the cube of the group).
constexpr int kBottomUpLeaves = 32;
// The solver stops its passes early once a pass changes the contacts' relative velocities by
// less than this in all (the sum of their squares, (m/s)^2: about 1 cm/s). Most steps settle in
// a few of the ten passes; resting wrecks and light touches need no more.
constexpr float kSolverSettledResidual = 1.0e-4f;

bool internalEdgeCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0,
                          int index0, const btCollisionObjectWrapper* w1, int partId1, int index1) {
    (void)partId0;
    (void)index0;
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    return true;
}

class LayerFilter : public btOverlapFilterCallback {
  public:
    explicit LayerFilter(const BulletScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsActor* a = actorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsActor* b = actorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && scene_.pairAllowed(*a, *b);
    }

  private:
    const BulletScene& scene_;
};

}  // namespace

BulletScene::BulletScene(PhysicsWorld& owner)
    : owner_(owner),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(makeDispatcher(*config_)),
      broadphase_(makeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(makeStepWorld(*dispatcher_, *broadphase_, *solver_, *config_)),
      filter_(std::make_unique<LayerFilter>(*this)),
      emptyShape_(std::make_unique<btEmptyShape>()) {
    world_->setGravity(toBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Sleeping and static objects keep their bounds; we update them when we move them.
    world_->setForceUpdateAllAabbs(false);
    gDeactivationTime = kSecondsToSleep;
    gDbvtMargin = kTreePadding;
    gContactAddedCallback = internalEdgeCallback;
    world_->getSolverInfo().m_leastSquaresResidualThreshold = kSolverSettledResidual;
}

BulletScene::~BulletScene() {
    for (Collider* c : colliders_) {
        c->actor_ = nullptr;
        c->world_ = nullptr;
    }
    for (auto& a : actors_) {
        if (a->kind == PhysicsActor::Kind::Body && a->body) {
            a->body->actor_ = nullptr;
            a->body->world_ = nullptr;
        }
        removeFromWorld(*a);
    }
}

void BulletScene::addCollider(Collider& c) {
    c.serial_ = nextSerial_++;
    colliders_.push_back(&c);
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void BulletScene::removeCollider(Collider& c) {
    detach(c);
    forgetPairs(c);
    std::erase(colliders_, &c);
    std::erase(dirty_, &c);
    c.dirty_ = false;
}

void BulletScene::colliderChanged(Collider& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void BulletScene::addBody(RigidBody& b) {
    auto actor = std::make_unique<PhysicsActor>();
    actor->kind = PhysicsActor::Kind::Body;
    actor->body = &b;
    actor->anchor = &b.gameObject();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, emptyShape_.get());
    info.m_friction = 0.6f;
    actor->object = std::make_unique<btRigidBody>(info);
    actor->object->setUserPointer(actor.get());
    b.actor_ = actor.get();
    PhysicsActor& ref = *actor;
    adopt(std::move(actor));
    // Colliders at or below the body may belong to it now.
    for (Collider* c : colliders_) {
        if (c->transform().isChildOf(b.transform())) colliderChanged(*c);
    }
    rebuildBody(ref);
}

void BulletScene::removeBody(RigidBody& b) {
    PhysicsActor* actor = b.actor_;
    if (!actor) return;
    for (Collider* c : colliders_) {
        if (c->actor_ && c->actor_->body == &b) {
            if (c->actor_ == actor) {
                c->actor_ = nullptr;
                c->childIndex_ = -1;
            } else {
                c->actor_->body = nullptr;  // a trigger that moved with the body
            }
            colliderChanged(*c);
        }
    }
    b.actor_ = nullptr;
    destroyActor(actor);
}

void BulletScene::bodySettingsChanged(RigidBody& b) {
    if (b.actor_) applyBodySettings(*b.actor_);
}

void BulletScene::bodyShapeChanged(RigidBody& b) {
    if (b.actor_) markShapeDirty(*b.actor_);
}

void BulletScene::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (auto& a : actors_) {
        if (a->kind == PhysicsActor::Kind::Body) applyBodySettings(*a);
    }
}

// The pair search never meets two proxies that both rest, so a resting trigger or kinematic body
// is handed back to the moving tree to find again what it touches: a body asleep inside a volume
// would read as having left it.
void BulletScene::refilterAll() {
    for (auto& a : actors_) {
        if (a->inWorld && a->object->getBroadphaseHandle())
            world_->getPairCache()->cleanProxyFromPairs(a->object->getBroadphaseHandle(),
                                                        dispatcher_.get());
    }
    for (PhysicsActor* a : triggers_) {
        if (a->inWorld) world_->updateSingleAabb(a->object.get());
    }
    for (PhysicsActor* a : bodies_) {
        if (a->inWorld && a->following) world_->updateSingleAabb(a->object.get());
    }
}

bool BulletScene::pairAllowed(const PhysicsActor& a, const PhysicsActor& b) const {
    if (a.body && a.body == b.body) return false;
    if (!owner_.layersCollide(a.layer, b.layer)) return false;
    if (a.kind == PhysicsActor::Kind::Trigger || b.kind == PhysicsActor::Kind::Trigger)
        return a.body || b.body;
    auto dynamic = [](const PhysicsActor& x) { return x.body && !x.body->isKinematic(); };
    return dynamic(a) || dynamic(b);
}

// Bounds that stop changing move one by one into the broadphase's second tree, which grows by
// insertion and so grows lopsided: after a level loads, rays and pair searches walked far more
// of it than a balanced tree needs. Rebuilt whenever it has grown by a quarter since it was
// rebuilt or since it last shrank (a level unloaded).
void BulletScene::balanceRestingTree() {
    btDbvt& resting = broadphase_->m_sets[btDbvtBroadphase::FIXED_SET];
    fixedLeavesBalanced_ = std::min(fixedLeavesBalanced_, resting.m_leaves);
    if (resting.m_leaves <= fixedLeavesBalanced_ + fixedLeavesBalanced_ / 4 + 8) return;
    resting.optimizeTopDown(kBottomUpLeaves);
    fixedLeavesBalanced_ = resting.m_leaves;
}

void BulletScene::step(float dt) {
    refresh();
    syncFromTransforms(dt);
    applyPendingForces(dt);
    world_->stepSimulation(dt, 0);
    balanceRestingTree();
    listResting();
    writeBack();
    gatherContacts();
    diffPairs();
    deliver();
}

}  // namespace engine
