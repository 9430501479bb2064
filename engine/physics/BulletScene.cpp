// BulletScene: building Bullet objects from colliders and bodies, transform sync, the fixed
// step and the contact and trigger reports.
#include "engine/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxOverlap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Our collision groups sit above Bullet's reserved filter bits (1 to 32).
constexpr int kStaticGroup = 1 << 6;
constexpr int kBodyGroup = 1 << 7;
constexpr int kTriggerGroup = 1 << 8;
constexpr int kAllGroups = kStaticGroup | kBodyGroup | kTriggerGroup;

// A solid pair that touched keeps touching while it stays this close, so that resting contact
// jitter around zero does not report a new collision every few steps.
constexpr float kContactKeepDistance = 0.02f;
constexpr float kMaxRayLength = 1.0e5f;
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
// Steps a static collider or trigger stands still before the step stops looking at it.
constexpr int kStillStepsToPin = 10;
// The solver stops its passes early once a pass changes the contacts' relative velocities by
// less than this in all (the sum of their squares, (m/s)^2: about 1 cm/s). Most steps settle in
// a few of the ten passes; resting wrecks and light touches need no more.
constexpr float kSolverSettledResidual = 1.0e-4f;

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat fromBt(const btQuaternion& q) {
    return Quat(q.x(), q.y(), q.z(), q.w()).normalized();
}

PhysicsActor* actorOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
}

// Whether an actor has anything to catch up with: callers skip the rest, and most of a level
// stands still.
bool needsCatchUp(const PhysicsActor& a, bool forStep) {
    if (!a.inWorld) return false;
    // A body's velocity and move targets are read at every step.
    if (forStep && a.kind == PhysicsActor::Kind::Body) return true;
    return a.anchor->transform().changeStamp() != a.readStamp || a.anchor->layer() != a.layer;
}

// Bullet's damping keeps (1 - d)^dt of the velocity; drag keeps 1 / (1 + drag * dt) per step.
btScalar dampingForDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = FrameClock::kFixedDeltaTime;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

float shapeVolume(const ColliderShape& s, Vec3 scale) {
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::fabs(s.size.x * s.size.y * s.size.z) * a.x * a.y * a.z;
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * std::max({a.x, a.y, a.z});
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            float r = s.radius * std::max({a.x, a.y, a.z});
            return 3.14159f * r * r * std::max(s.height, 2.0f * s.radius);
        }
        default:
            return 0.0f;
    }
}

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

// Keeps the nearest hit, or every hit in the order met when given a list for them.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    struct Hit {
        float fraction;
        Collider* collider;
        Vec3 normal;
    };

    RayCollector(std::uint32_t mask, bool triggers, std::vector<Hit>* all)
        : mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsActor* a = actorOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!a) return false;
        if (a->kind == PhysicsActor::Kind::Trigger && !triggers_) return false;
        return a->kind == PhysicsActor::Kind::Body || (mask_ & Layers::bit(a->layer));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const PhysicsActor* a = actorOf(r.m_collisionObject);
        Collider* c = nullptr;
        if (a->kind == PhysicsActor::Kind::Body) {
            int index = a->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            if (index >= 0 && static_cast<std::size_t>(index) < a->children.size())
                c = a->children[index];
        } else {
            c = a->collider;
        }
        if (!c || !(mask_ & Layers::bit(c->gameObject().layer()))) return m_closestHitFraction;
        if (!all_ && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        const Hit hit{static_cast<float>(r.m_hitFraction), c, fromBt(n).normalized()};
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            all_->push_back(hit);
        } else {
            m_closestHitFraction = r.m_hitFraction;
            nearest = hit;
        }
        return m_closestHitFraction;
    }

    Hit nearest{};  // when keeping the nearest hit only, and hasHit()

  private:
    std::uint32_t mask_;
    bool triggers_;
    std::vector<Hit>* all_;
};

// The unit direction and length of a ray, false for one that cannot meet anything.
bool rayAlong(Vec3 direction, float maxDistance, Vec3& dir, float& length) {
    dir = direction.normalized();
    length = std::min(maxDistance, kMaxRayLength);
    return !(dir == Vec3{}) && maxDistance > 0.0f;
}

RaycastHit toHit(const RayCollector::Hit& h, Vec3 origin, Vec3 dir, float length) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = h.normal;
    hit.collider = h.collider;
    hit.rigidBody = h.collider->attachedRigidBody();
    hit.gameObject = &h.collider->gameObject();
    return hit;
}

}  // namespace

namespace {
// Pairs are found once per step, tree against tree, instead of each time a moved object's
// bounds are refreshed: queries between steps refresh bounds often and need no pairs.
std::unique_ptr<btDbvtBroadphase> MakeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->m_deferedcollide = true;
    return broadphase;
}

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration& config) {
    auto dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    useBoxOverlapForTriggers(*dispatcher);
    return dispatcher;
}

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
}  // namespace

namespace {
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

BulletScene::BulletScene(PhysicsWorld& owner)
    : owner_(owner),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(MakeDispatcher(*config_)),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                         config_.get())),
      filter_(std::make_unique<LayerFilter>(*this)),
      emptyShape_(std::make_unique<btEmptyShape>()) {
    world_->setGravity(toBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(NearCallback);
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

// ---- registration ----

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

// ---- building ----

bool BulletScene::applyChanges() {
    bool changed = false;
    // Attaching may mark more colliders (a body's own), so work from a snapshot each round.
    while (!dirty_.empty()) {
        changed = true;
        std::vector<Collider*> batch;
        batch.swap(dirty_);
        for (Collider* c : batch) {
            if (!c->dirty_) continue;
            c->dirty_ = false;
            detach(*c);
            attach(*c);
        }
    }
    if (shapesDirty_) {
        shapesDirty_ = false;
        for (PhysicsActor* a : bodies_) {
            if (!a->shapeDirty) continue;
            rebuildBody(*a);
            changed = true;
        }
    }
    return changed;
}

void BulletScene::attach(Collider& c) {
    RigidBody* owner = nullptr;
    for (Transform* t = &c.transform(); t && !owner; t = t->parent()) {
        for (RigidBody* b : t->gameObject().getComponents<RigidBody>()) {
            if (b->actor_) {
                owner = b;
                break;
            }
        }
    }
    if (owner && !c.isTrigger()) {
        PhysicsActor& body = *owner->actor_;
        c.actor_ = &body;
        c.childIndex_ = static_cast<int>(body.children.size());
        body.children.push_back(&c);
        markShapeDirty(body);
        return;
    }
    auto actor = std::make_unique<PhysicsActor>();
    actor->kind = c.isTrigger() ? PhysicsActor::Kind::Trigger : PhysicsActor::Kind::Static;
    actor->collider = &c;
    actor->body = owner;
    actor->anchor = &c.gameObject();
    actor->layer = c.gameObject().layer();
    Vec3 scale = c.transform().lossyScale();
    actor->shape = buildShape(*actor, c, scale);
    actor->shapeOffset = Vec3::scale(c.shape().center, scale);
    actor->object = std::make_unique<btCollisionObject>();
    actor->object->setCollisionShape(actor->shape.get());
    actor->object->setUserPointer(actor.get());
    actor->object->setFriction(0.6f);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (actor->meshEdges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    actor->object->setCollisionFlags(flags);
    // Triggers stay awake so that a resting body inside keeps being seen.
    actor->object->forceActivationState(c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    actor->lastPosition = c.transform().position();
    actor->lastRotation = c.transform().rotation();
    actor->object->setWorldTransform(
        actorTransform(*actor, actor->lastPosition, actor->lastRotation));
    c.actor_ = actor.get();
    c.childIndex_ = 0;
    addToWorld(*actor);
    adopt(std::move(actor));
}

void BulletScene::detach(Collider& c) {
    PhysicsActor* actor = c.actor_;
    c.actor_ = nullptr;
    c.childIndex_ = -1;
    if (!actor) return;
    if (actor->kind == PhysicsActor::Kind::Body) {
        std::erase(actor->children, &c);
        markShapeDirty(*actor);
    } else {
        destroyActor(actor);
    }
}

void BulletScene::adopt(std::unique_ptr<PhysicsActor> actor) {
    if (actor->kind == PhysicsActor::Kind::Body) bodies_.push_back(actor.get());
    if (actor->kind == PhysicsActor::Kind::Trigger) triggers_.push_back(actor.get());
    countOnLayer(*actor, 1);
    actors_.push_back(std::move(actor));
    stepListStale_ = true;
}

void BulletScene::countOnLayer(const PhysicsActor& actor, int change) {
    if (actor.kind == PhysicsActor::Kind::Body) return;
    const bool isStatic = actor.kind == PhysicsActor::Kind::Static;
    std::array<int, Layers::kCount>& counts = isStatic ? staticsOnLayer_ : triggersOnLayer_;
    std::uint32_t& layers = isStatic ? staticLayers_ : triggerLayers_;
    if (counts[actor.layer] += change)
        layers |= Layers::bit(actor.layer);
    else
        layers &= ~Layers::bit(actor.layer);
}

void BulletScene::markShapeDirty(PhysicsActor& body) {
    body.shapeDirty = true;
    shapesDirty_ = true;
}

void BulletScene::destroyActor(PhysicsActor* actor) {
    if (actor->pinned) unpin(*actor);
    removeFromWorld(*actor);
    countOnLayer(*actor, -1);
    std::erase(bodies_, actor);
    std::erase(triggers_, actor);
    std::erase(restingBodies_, actor);
    std::erase(restingTriggers_, actor);
    std::erase_if(actors_,
                  [&](const std::unique_ptr<PhysicsActor>& a) { return a.get() == actor; });
}

void BulletScene::addToWorld(PhysicsActor& actor) {
    if (actor.inWorld) return;
    if (actor.kind == PhysicsActor::Kind::Body) {
        world_->addRigidBody(actor.rigidBody(), kBodyGroup, kAllGroups);
    } else {
        int group = actor.kind == PhysicsActor::Kind::Trigger ? kTriggerGroup : kStaticGroup;
        world_->addCollisionObject(actor.object.get(), group, kAllGroups);
    }
    actor.inWorld = true;
    stepListStale_ = true;
}

void BulletScene::removeFromWorld(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    // Bodies resting on what goes away must not sleep on in mid-air.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == actor.object.get()   ? m->getBody1()
                                         : m->getBody1() == actor.object.get() ? m->getBody0()
                                                                               : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
    if (actor.kind == PhysicsActor::Kind::Body)
        world_->removeRigidBody(actor.rigidBody());
    else
        world_->removeCollisionObject(actor.object.get());
    actor.inWorld = false;
    stepListStale_ = true;
}

std::unique_ptr<btCollisionShape> BulletScene::buildShape(PhysicsActor& actor, const Collider& c,
                                                          Vec3 scale) {
    ColliderShape s = c.shape();
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(Vec3::scale(s.size, a) * 0.5f));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius * std::max({a.x, a.y, a.z}));
        case ColliderShape::Kind::Capsule: {
            float axisScale = s.direction == 0 ? a.x : s.direction == 1 ? a.y : a.z;
            float r = s.radius * (s.direction == 0   ? maxAbs(a.y, a.z)
                                  : s.direction == 1 ? maxAbs(a.x, a.z)
                                                     : maxAbs(a.x, a.y));
            float straight = std::max(0.0f, s.height * axisScale - 2.0f * r);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
            return std::make_unique<btCapsuleShape>(r, straight);
        }
        case ColliderShape::Kind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vec3 p : *s.points)
                hull->addPoint(toBt(Vec3::scale(p, scale)), false);
            // Bullet grows a hull by its margin; keep it thin so bodies rest on their points.
            hull->setMargin(0.005f);
            hull->recalcLocalAabb();
            return hull;
        }
        case ColliderShape::Kind::TriangleMesh: {
            if (s.triangles->empty()) return std::make_unique<btEmptyShape>();
            actor.meshVertices.clear();
            for (Vec3 p : *s.points) {
                Vec3 q = Vec3::scale(p, scale);
                actor.meshVertices.insert(actor.meshVertices.end(), {q.x, q.y, q.z});
            }
            actor.meshIndices = *s.triangles;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(actor.meshIndices.size() / 3);
            part.m_triangleIndexBase =
                reinterpret_cast<const unsigned char*>(actor.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(s.points->size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(actor.meshVertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            actor.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            actor.meshArray->addIndexedMesh(part, PHY_INTEGER);
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(actor.meshArray.get(), true);
            actor.meshEdges = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(mesh.get(), actor.meshEdges.get());
            return mesh;
        }
    }
    return std::make_unique<btEmptyShape>();
}

btTransform BulletScene::actorTransform(const PhysicsActor& actor, Vec3 position,
                                        Quat rotation) const {
    Vec3 offset = actor.kind == PhysicsActor::Kind::Body ? actor.centerOfMass : actor.shapeOffset;
    return btTransform(toBt(rotation), toBt(position + rotation * offset));
}

void BulletScene::rebuildBody(PhysicsActor& actor) {
    actor.shapeDirty = false;
    RigidBody& body = *actor.body;
    Transform& t = body.transform();
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    Quat inverse = rotation.inverse();

    // Centre of mass: the colliders' centres weighted by volume, in the body's unscaled frame.
    struct Part {
        Collider* collider;
        Vec3 center;  // body frame
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Part> parts;
    Vec3 weighted;
    float total = 0.0f;
    for (Collider* c : actor.children) {
        Transform& ct = c->transform();
        Vec3 scale = ct.lossyScale();
        ColliderShape s = c->shape();
        Vec3 center = inverse * (ct.transformPoint(s.center) - position);
        parts.push_back({c, center, inverse * ct.rotation(), scale});
        float v = std::max(shapeVolume(s, scale), 1e-6f);
        weighted += center * v;
        total += v;
    }
    if (body.customCenterOfMass_)
        actor.centerOfMass = body.centerOfMass_;
    else
        actor.centerOfMass = total > 0.0f ? weighted / total : Vec3{};

    removeFromWorld(actor);
    actor.childShapes.clear();
    btRigidBody* rb = actor.rigidBody();
    actor.compound = false;
    if (parts.empty()) {
        actor.shape.reset();
        rb->setCollisionShape(emptyShape_.get());
    } else if (parts.size() == 1 && std::fabs(parts[0].rotation.w) > 1.0f - 1e-6f &&
               (parts[0].center - actor.centerOfMass).sqrLength() < 1e-10f) {
        // One collider at the centre of mass needs no compound around it.
        actor.shape = buildShape(actor, *parts[0].collider, parts[0].scale);
        parts[0].collider->childIndex_ = 0;
        rb->setCollisionShape(actor.shape.get());
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Part& p = parts[i];
            // The centre is part of the child's place; build the shape around its own origin.
            auto child = buildShape(actor, *p.collider, p.scale);
            btTransform local(toBt(p.rotation), toBt(p.center - actor.centerOfMass));
            compound->addChildShape(local, child.get());
            p.collider->childIndex_ = static_cast<int>(i);
            actor.childShapes.push_back(std::move(child));
        }
        rb->setCollisionShape(compound.get());
        actor.shape = std::move(compound);
        actor.compound = true;
    }
    actor.anchor = &body.gameObject();
    actor.layer = body.gameObject().layer();
    actor.lastPosition = position;
    actor.lastRotation = rotation;
    actor.stepPosition = position;
    btTransform pose = actorTransform(actor, position, rotation);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    applyBodySettings(actor);
}

void BulletScene::applyBodySettings(PhysicsActor& actor) {
    RigidBody& body = *actor.body;
    btRigidBody* rb = actor.rigidBody();
    removeFromWorld(actor);
    const bool follow = body.followsTransform();
    if (follow != actor.following) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    actor.following = follow;
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!actor.shape) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (follow) {
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        if (actor.shape)
            actor.shape->calculateLocalInertia(body.mass(), inertia);
        else
            inertia *= body.mass() * 0.1f;
        rb->setMassProps(body.mass(), inertia);
        std::uint32_t k = body.constraints();
        rb->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                                      k & FreezePositionZ ? 0 : 1));
        rb->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                       k & FreezeRotationZ ? 0 : 1));
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    rb->updateInertiaTensor();
    rb->setDamping(dampingForDrag(body.drag()), dampingForDrag(body.angularDrag()));
    rb->setGravity(body.useGravity() && !follow ? toBt(gravity_) : btVector3(0, 0, 0));
    addToWorld(actor);
}

// ---- stepping ----

void BulletScene::syncFromTransforms(float dt) {
    const std::uint64_t pinned = Transform::pinnedChanges();
    const std::uint64_t layers = GameObject::layerChanges();
    if (stepListStale_ || pinned != pinnedChangesSeen_ || layers != layerChangesSeen_) {
        pinnedChangesSeen_ = pinned;
        layerChangesSeen_ = layers;
        syncEveryActor(dt);
        return;
    }
    for (PhysicsActor* a : stepSynced_)
        catchUpForStep(*a, dt);
}

// Every actor in order, as the list of the ones to catch up with is made again.
void BulletScene::syncEveryActor(float dt) {
    stepSynced_.clear();
    for (auto& owned : actors_) {
        catchUpForStep(*owned, dt);
        if (!owned->pinned) stepSynced_.push_back(owned.get());
    }
    stepListStale_ = false;  // the list just made leaves out whatever this walk pinned
}

// One actor caught up for the step: a pinned one that moved is pinned no more, and a static
// collider or trigger that has stood still long enough pins its transform.
void BulletScene::catchUpForStep(PhysicsActor& a, float dt) {
    if (needsCatchUp(a, true)) {
        syncActor(a, dt, true);
        if (a.pinned) unpin(a);
        a.stillSteps = 0;
    } else if (a.kind != PhysicsActor::Kind::Body && a.inWorld && !a.pinned &&
               ++a.stillSteps >= kStillStepsToPin) {
        pin(a);
    }
}

void BulletScene::pin(PhysicsActor& actor) {
    actor.pinned = true;
    actor.anchor->transform().pin();
    stepListStale_ = true;
}

void BulletScene::unpin(PhysicsActor& actor) {
    actor.pinned = false;
    actor.anchor->transform().unpin();
    stepListStale_ = true;
}

void BulletScene::syncActor(PhysicsActor& actor, float dt, bool forStep) {
    PhysicsActor* a = &actor;
    Transform& t = a->anchor->transform();
    if (t.changeStamp() != a->readStamp) {
        a->readPosition = t.position();
        a->readRotation = t.rotation();
        a->readStamp = t.changeStamp();
    }
    int layer = a->anchor->layer();
    if (layer != a->layer) {
        countOnLayer(*a, -1);
        a->layer = layer;
        countOnLayer(*a, 1);
        world_->getPairCache()->cleanProxyFromPairs(a->object->getBroadphaseHandle(),
                                                    dispatcher_.get());
        // Back in the moving tree, its pairs are found again even with whatever rests as well.
        if (a->kind != PhysicsActor::Kind::Static) world_->updateSingleAabb(a->object.get());
    }
    Vec3 p = a->readPosition;
    Quat q = a->readRotation;
    if (a->kind == PhysicsActor::Kind::Body) {
        RigidBody& b = *a->body;
        btRigidBody* rb = a->rigidBody();
        if (forStep && b.hasMoveTarget_) p = b.movePosition_;
        if (forStep && b.hasMoveRotation_) q = b.moveRotation_;
        bool moved = !(p == a->lastPosition) || !(q == a->lastRotation);
        if (a->following) {
            // Bullet derives the kinematic velocity from the pose change over the step.
            if (moved) {
                rb->setWorldTransform(actorTransform(*a, p, q));
                // Between steps a query must find the body where it now stands.
                if (!forStep) world_->updateSingleAabb(rb);
            }
            if (forStep) a->stepVelocity = (p - a->stepPosition) / dt;
        } else {
            if (moved) {
                btTransform pose = actorTransform(*a, p, q);
                rb->setWorldTransform(pose);
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
                if (!forStep) world_->updateSingleAabb(rb);  // the step refreshes awake bodies
            }
            if (forStep) a->stepVelocity = fromBt(rb->getLinearVelocity());
        }
        a->lastPosition = p;
        a->lastRotation = q;
    } else if (!(p == a->lastPosition) || !(q == a->lastRotation)) {
        a->object->setWorldTransform(actorTransform(*a, p, q));
        // The step refreshes the bounds of every awake object (triggers never sleep) itself; a
        // query needs them now, and takes a resting one out of the resting tree with it.
        if (!forStep || !a->object->isActive()) world_->updateSingleAabb(a->object.get());
        a->lastPosition = p;
        a->lastRotation = q;
    }
}

void BulletScene::applyPendingForces() {
    for (PhysicsActor* a : bodies_) {
        RigidBody& b = *a->body;
        if (!a->following) {
            btRigidBody* rb = a->rigidBody();
            btVector3 dv = toBt(b.pendingVelocityChange_) * rb->getLinearFactor();
            btVector3 dw = (rb->getInvInertiaTensorWorld() * toBt(b.pendingAngularImpulse_) +
                            toBt(b.pendingAngularVelocityChange_)) *
                           rb->getAngularFactor();
            if (!dv.fuzzyZero() || !dw.fuzzyZero()) {
                rb->setLinearVelocity(rb->getLinearVelocity() + dv);
                rb->setAngularVelocity(rb->getAngularVelocity() + dw);
                rb->activate(true);
                a->stepVelocity = fromBt(rb->getLinearVelocity());
            }
        }
        b.pendingVelocityChange_ = {};
        b.pendingAngularImpulse_ = {};
        b.pendingAngularVelocityChange_ = {};
    }
}

void BulletScene::writeBack() {
    for (PhysicsActor* a : bodies_) {
        RigidBody& b = *a->body;
        btRigidBody* rb = a->rigidBody();
        Transform& t = a->anchor->transform();
        bool moveTarget = b.hasMoveTarget_ || b.hasMoveRotation_;
        b.hasMoveTarget_ = b.hasMoveRotation_ = false;
        if ((!a->following && rb->isActive()) || moveTarget) {
            const btTransform& pose = rb->getWorldTransform();
            Quat q = fromBt(pose.getRotation());
            Vec3 p = fromBt(pose.getOrigin()) - q * a->centerOfMass;
            t.setPositionAndRotation(p, q);
            a->lastPosition = t.position();
            a->lastRotation = t.rotation();
            // The pose just written is read: the next catch-up has nothing to read again.
            a->readPosition = a->lastPosition;
            a->readRotation = a->lastRotation;
            a->readStamp = t.changeStamp();
        }
        a->stepPosition = a->lastPosition;
    }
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

// Only the step's broadphase pass moves proxies into the resting tree; a query's catch-up can
// only move them out, so the lists read here hold every body and trigger at rest until the next
// step, and rays check each entry is still there. Triggers rest there while nothing moves them.
void BulletScene::listResting() {
    auto list = [this](const std::vector<PhysicsActor*>& actors, std::vector<PhysicsActor*>& out) {
        out.clear();
        for (PhysicsActor* a : actors) {
            if (isResting(*a)) out.push_back(a);
        }
    };
    list(bodies_, restingBodies_);
    list(triggers_, restingTriggers_);
}

bool BulletScene::isResting(const PhysicsActor& a) {
    const auto* proxy = static_cast<const btDbvtProxy*>(a.object->getBroadphaseHandle());
    return a.inWorld && proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT;
}

void BulletScene::step(float dt) {
    refresh();
    syncFromTransforms(dt);
    applyPendingForces();
    world_->stepSimulation(dt, 0);
    balanceRestingTree();
    listResting();
    writeBack();
    gatherContacts();
    diffPairs();
    deliver();
}

// ---- reports ----

Collider* BulletScene::colliderAt(const PhysicsActor& actor, int index) const {
    if (actor.kind != PhysicsActor::Kind::Body) return actor.collider;
    if (!actor.compound) return actor.children.empty() ? nullptr : actor.children.front();
    if (index < 0 || static_cast<std::size_t>(index) >= actor.children.size()) return nullptr;
    return actor.children[index];
}

void BulletScene::gatherContacts() {
    points_.clear();
    runs_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        PhysicsActor* a0 = actorOf(m->getBody0());
        PhysicsActor* a1 = actorOf(m->getBody1());
        if (!a0 || !a1) continue;
        const bool trigger =
            a0->kind == PhysicsActor::Kind::Trigger || a1->kind == PhysicsActor::Kind::Trigger;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactKeepDistance) continue;
            Collider* c0 = colliderAt(*a0, pt.m_index0);
            Collider* c1 = colliderAt(*a1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The normal on body 1 points from 1 toward 0.
            Vec3 normal = fromBt(pt.m_normalWorldOnB);
            Vec3 point =
                (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
            const bool flip = c1->serial_ < c0->serial_;
            Collider* a = flip ? c1 : c0;
            Collider* b = flip ? c0 : c1;
            const PairKey key{a->serial_, b->serial_};
            if (runs_.empty() || runs_.back().key != key)
                runs_.push_back({key, points_.size(), points_.size()});
            ++runs_.back().last;
            points_.push_back({key, a, b, trigger, pt.getDistance(), point, flip ? -normal : normal,
                               (flip ? a1 : a0)->stepVelocity, (flip ? a0 : a1)->stepVelocity});
        }
    }
    // Pairs in key order, each pair's points in the manifolds' order: the runs are few and mostly
    // in order already, so an insertion sort of them beats sorting the points (and, being stable,
    // needs no buffer from the heap).
    bool sorted = true;
    for (std::size_t i = 1; i < runs_.size(); ++i) {
        const PointRun run = runs_[i];
        std::size_t j = i;
        for (; j > 0 && run.key < runs_[j - 1].key; --j)
            runs_[j] = runs_[j - 1];
        runs_[j] = run;
        sorted = sorted && j == i;
    }
    if (sorted) return;
    pointsSorted_.clear();
    for (const PointRun& run : runs_)
        pointsSorted_.insert(pointsSorted_.end(), points_.begin() + run.first,
                             points_.begin() + run.last);
    points_.swap(pointsSorted_);
}

void BulletScene::diffPairs() {
    now_.clear();
    reports_.clear();
    auto was = touching_.begin();
    for (std::size_t i = 0; i < points_.size();) {
        std::size_t j = i;
        float closest = points_[i].distance;
        while (j < points_.size() && points_[j].key == points_[i].key)
            closest = std::min(closest, points_[j++].distance);
        const PointRecord& p = points_[i];
        while (was != touching_.end() && was->key < p.key) {
            if (was->trigger) reports_.push_back({Moment::TriggerExit, was->a, was->b, 0, 0});
            ++was;
        }
        const bool before = was != touching_.end() && was->key == p.key;
        if (before) ++was;
        const bool touching = closest <= 0.0f || (!p.trigger && before);
        if (touching) {
            now_.push_back({p.key, p.a, p.b, p.trigger});
            if (p.trigger)
                reports_.push_back(
                    {before ? Moment::TriggerStay : Moment::TriggerEnter, p.a, p.b, i, j});
            else if (!before)
                reports_.push_back({Moment::CollisionEnter, p.a, p.b, i, j});
        } else if (before && p.trigger) {
            reports_.push_back({Moment::TriggerExit, p.a, p.b, i, j});
        }
        i = j;
    }
    for (; was != touching_.end(); ++was) {
        if (was->trigger) reports_.push_back({Moment::TriggerExit, was->a, was->b, 0, 0});
    }
    touching_.swap(now_);
}

void BulletScene::forgetPairs(const Collider& c) {
    std::erase_if(touching_, [&](const Touch& t) { return t.a == &c || t.b == &c; });
}

void BulletScene::deliver() {
    // Colliders are only freed at the end of the frame; one that leaves physics during
    // delivery (disabled, its object deactivated) gets nothing more.
    for (const Report& r : reports_) {
        if (!r.a->world_ || !r.b->world_) continue;
        deliverTo(*r.a, *r.b, r, true);
        if (!r.a->world_ || !r.b->world_) continue;
        deliverTo(*r.b, *r.a, r, false);
    }
}

void BulletScene::deliverTo(Collider& self, Collider& other, const Report& r, bool selfIsA) {
    recipients_.clear();
    for (const auto& comp : self.gameObject().components())
        recipients_.push_back(comp.get());
    RigidBody* body = self.attachedRigidBody();
    if (body && &body->gameObject() != &self.gameObject()) {
        for (const auto& comp : body->gameObject().components())
            recipients_.push_back(comp.get());
    }
    if (r.moment == Moment::CollisionEnter) {
        collision_.collider = &other;
        collision_.rigidBody = other.attachedRigidBody();
        collision_.gameObject = &other.gameObject();
        collision_.contacts.clear();
        for (std::size_t i = r.first; i < r.last; ++i) {
            const PointRecord& p = points_[i];
            if (i == r.first)
                collision_.relativeVelocity =
                    selfIsA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
            if (p.distance > 0.0f) continue;
            collision_.contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, p.distance});
        }
    }
    // Recipients are components of objects that are not freed before the end of the frame.
    for (Component* c : recipients_) {
        if (!self.world_ || !other.world_) return;
        switch (r.moment) {
            case Moment::CollisionEnter:
                ComponentEvents::collisionEnter(*c, collision_);
                break;
            case Moment::TriggerEnter:
                ComponentEvents::triggerEnter(*c, other);
                break;
            case Moment::TriggerStay:
                ComponentEvents::triggerStay(*c, other);
                break;
            case Moment::TriggerExit:
                ComponentEvents::triggerExit(*c, other);
                break;
        }
    }
}

// ---- queries ----

namespace {
// A ray's slab test against tree bounds, as Bullet's own tree walk makes it (the same sums in
// the same order, so the same nodes pass), without the copy of each node's bounds it widens by
// a box that for a ray is empty. The three axes' sums are made side by side, each lane exactly
// as alone; the comparisons then run in Bullet's order.
class RaySlabs {
  public:
    RaySlabs(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        length_ = direction.dot(to - from);
        for (int k = 0; k < 3; ++k) {
            from_[k] = from[k];
            inverse_[k] = direction[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
            backward_[k] = inverse_[k] < 0 ? -1 : 0;
        }
    }

    bool crosses(const btDbvtVolume& v) const {
        Lanes low, high;
        std::memcpy(&low, &v.Mins(), sizeof low);
        std::memcpy(&high, &v.Maxs(), sizeof high);
        const Mask l = std::bit_cast<Mask>(low), h = std::bit_cast<Mask>(high);
        const Mask nearBits = (h & backward_) | (l & ~backward_);
        const Mask farBits = (l & backward_) | (h & ~backward_);
        const Lanes enters = (std::bit_cast<Lanes>(nearBits) - from_) * inverse_;
        const Lanes exits = (std::bit_cast<Lanes>(farBits) - from_) * inverse_;
        btScalar enter = enters[0], exit = exits[0];
        if (enter > exits[1] || enters[1] > exit) return false;
        if (enters[1] > enter) enter = enters[1];
        if (exits[1] < exit) exit = exits[1];
        if (enter > exits[2] || enters[2] > exit) return false;
        if (enters[2] > enter) enter = enters[2];
        if (exits[2] < exit) exit = exits[2];
        return enter < length_ && exit > 0;
    }

  private:
    // Four lanes as a btVector3 holds them; the fourth is never read.
    using Lanes = btScalar __attribute__((vector_size(16)));
    using Mask = std::int32_t __attribute__((vector_size(16)));

    Lanes from_{}, inverse_{};
    Mask backward_{};  // all bits set on an axis the ray runs down
    btScalar length_;
};

// Hands each leaf a ray crosses in a broadphase tree to the ray's narrow test.
class RayLeafTester : public btDbvt::ICollide {
  public:
    RayLeafTester(const btTransform& from, const btTransform& to,
                  btCollisionWorld::RayResultCallback& collector)
        : from_(from), to_(to), collector_(collector) {}
    void Process(const btDbvtNode* leaf) override {
        test(*static_cast<btCollisionObject*>(
            static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
    }
    void test(btCollisionObject& o) {
        if (!collector_.needsCollision(o.getBroadphaseHandle())) return;
        if (testBoxes(o)) return;
        btCollisionWorld::rayTestSingle(from_, to_, &o, o.getCollisionShape(),
                                        o.getWorldTransform(), collector_);
    }

  private:
    // Boxes, alone or as the parts of a body, are met by a slab test: Bullet's general convex
    // cast costs ten times more for the same answer. False for any other shape.
    bool testBoxes(const btCollisionObject& o) {
        const btCollisionShape* shape = o.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hitBox(o, *static_cast<const btBoxShape*>(shape), o.getWorldTransform(), -1);
            return true;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        }
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            hitBox(o, *static_cast<const btBoxShape*>(compound->getChildShape(i)),
                   o.getWorldTransform() * compound->getChildTransform(i), i);
        }
        return true;
    }

    // A ray that starts inside the box does not meet it, as with Bullet's cast.
    void hitBox(const btCollisionObject& o, const btBoxShape& box, const btTransform& pose,
                int part) {
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btTransform local = pose.inverse();
        const btVector3 a = local * from_.getOrigin();
        const btVector3 d = local * to_.getOrigin() - a;
        if (std::fabs(a.x()) <= half.x() && std::fabs(a.y()) <= half.y() &&
            std::fabs(a.z()) <= half.z())
            return;
        btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
        int axis = -1;
        for (int k = 0; k < 3; ++k) {
            if (d[k] == btScalar(0)) {
                if (std::fabs(a[k]) > half[k]) return;
                continue;
            }
            btScalar near = (-half[k] - a[k]) / d[k], far = (half[k] - a[k]) / d[k];
            if (near > far) std::swap(near, far);
            if (near > enter) {
                enter = near;
                axis = k;
            }
            exit = std::min(exit, far);
        }
        if (axis < 0 || enter > exit || enter < 0 || enter >= collector_.m_closestHitFraction)
            return;
        btVector3 normal(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        btCollisionWorld::LocalShapeInfo info{-1, part};
        btCollisionWorld::LocalRayResult hit(&o, part >= 0 ? &info : nullptr,
                                             pose.getBasis() * normal, enter);
        collector_.addSingleResult(hit, true);
    }

    const btTransform& from_;
    const btTransform& to_;
    btCollisionWorld::RayResultCallback& collector_;
};
}  // namespace

// A ray that no static collider can meet walks only the broadphase's tree of moving bounds;
// the few bodies and triggers at rest in the other tree (asleep, or standing still) are tested
// one by one from the lists the step keeps of them, the triggers only by a ray that takes them.
// The resting tree holds the level: walking it cost most of a short ray's time. Their bounds
// are met by the same slab test as the tree's: bounds hold the shape with the contact threshold
// around it, so a ray that meets the shape crosses them well inside, and a hit beyond the
// nearest one so far is turned down by the narrow test itself.
void BulletScene::rayTestMoving(const btVector3& from, const btVector3& to, bool triggers,
                                btCollisionWorld::RayResultCallback& collector) {
    const btTransform start(btMatrix3x3::getIdentity(), from);
    const btTransform end(btMatrix3x3::getIdentity(), to);
    RayLeafTester tester(start, end, collector);
    const RaySlabs ray(from, to);
    const btDbvt& moving = broadphase_->m_sets[btDbvtBroadphase::DYNAMIC_SET];
    // Nodes are tested before they are stacked, the leaves met in the order of the walk.
    rayStack_.clear();
    if (moving.m_root && ray.crosses(moving.m_root->volume)) rayStack_.push_back(moving.m_root);
    while (!rayStack_.empty()) {
        const btDbvtNode* node = rayStack_.back();
        rayStack_.pop_back();
        if (node->isleaf()) {
            tester.Process(node);
            continue;
        }
        for (const btDbvtNode* child : node->childs) {
            if (ray.crosses(child->volume)) rayStack_.push_back(child);
        }
    }
    auto testResting = [&](const std::vector<PhysicsActor*>& resting) {
        for (PhysicsActor* a : resting) {
            if (!isResting(*a)) continue;
            const auto* proxy = static_cast<const btDbvtProxy*>(a->object->getBroadphaseHandle());
            if (ray.crosses(proxy->leaf->volume)) tester.test(*a->object);
        }
    };
    testResting(restingBodies_);
    if (triggers) testResting(restingTriggers_);
}

// A query sees movers where their transforms now put them; statics are caught up at the step.
// A run of queries with nothing moved or attached in between catches up only once; one that no
// trigger can meet leaves the triggers to a later query or the step.
void BulletScene::catchUpForQuery(bool bodiesOnly) {
    const std::uint64_t now = Transform::changesEverywhere();
    if (refresh()) queriesSyncedAt_ = bodiesSyncedAt_ = ~std::uint64_t{0};
    if (queriesSyncedAt_ == now || (bodiesOnly && bodiesSyncedAt_ == now)) return;
    auto catchUp = [this](const std::vector<PhysicsActor*>& actors) {
        for (PhysicsActor* a : actors) {
            if (needsCatchUp(*a, false)) syncActor(*a, FrameClock::kFixedDeltaTime, false);
        }
    };
    catchUp(bodies_);
    if (!bodiesOnly) catchUp(triggers_);
    bodiesSyncedAt_ = now;
    if (!bodiesOnly) queriesSyncedAt_ = now;
}

void BulletScene::castRay(Vec3 origin, Vec3 dir, float length, std::uint32_t layerMask,
                          bool includeTriggers, btCollisionWorld::RayResultCallback& collector) {
    const bool triggers = includeTriggers && (layerMask & triggerLayers_);
    catchUpForQuery(!triggers);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * length);
    if (layerMask & staticLayers_)
        world_->rayTest(from, to, collector);
    else
        rayTestMoving(from, to, triggers, collector);
}

std::optional<RaycastHit> BulletScene::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                               std::uint32_t layerMask, bool includeTriggers) {
    Vec3 dir;
    float length;
    if (!rayAlong(direction, maxDistance, dir, length)) return std::nullopt;
    RayCollector collector(layerMask, includeTriggers, nullptr);
    castRay(origin, dir, length, layerMask, includeTriggers, collector);
    if (!collector.hasHit()) return std::nullopt;
    return toHit(collector.nearest, origin, dir, length);
}

std::vector<RaycastHit> BulletScene::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    Vec3 dir;
    float length;
    if (!rayAlong(direction, maxDistance, dir, length)) return out;
    std::vector<RayCollector::Hit> hits;
    RayCollector collector(layerMask, includeTriggers, &hits);
    castRay(origin, dir, length, layerMask, includeTriggers, collector);
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : hits)
        out.push_back(toHit(h, origin, dir, length));
    return out;
}

}  // namespace engine
