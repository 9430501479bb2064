// BulletScene: the Bullet world behind PhysicsWorld. It turns colliders and bodies into Bullet
// objects, keeps them in step with their transforms, runs one fixed step at a time and turns
// Bullet's contact manifolds into enter/stay/exit reports. Private to engine_physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsActor.h"

namespace engine {

class Collider;
class Component;
class RigidBody;
class GameObject;

class BulletScene {
  public:
    explicit BulletScene(PhysicsWorld& owner);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    // Flags, mass, drag or constraints changed: applied at once (remove, change, re-add).
    void bodySettingsChanged(RigidBody& b);
    void bodyShapeChanged(RigidBody& b);

    void setGravity(Vec3 g);
    Vec3 gravity() const { return gravity_; }
    // The layer collision matrix changed: pairs are filtered again.
    void refilterAll();

    void step(float dt);
    // The nearest hit along the ray; every hit along it, nearest first.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask, bool includeTriggers);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool includeTriggers);

    // Whether the two actors may touch at all (kinds, bodies, layers).
    bool pairAllowed(const PhysicsActor& a, const PhysicsActor& b) const;

  private:
    using PairKey = std::pair<unsigned, unsigned>;  // collider serials, lower first
    // A pair that touched in the last step. Entries go when either collider leaves physics,
    // so the pointers stay valid.
    struct Touch {
        PairKey key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    // One manifold point of this step, in the pair's order (normal from b toward a).
    struct PointRecord {
        PairKey key;
        Collider* a;
        Collider* b;
        bool trigger;
        float distance;
        Vec3 point, normal;
        Vec3 velocityA, velocityB;  // going into the step; zero for static colliders
    };
    // Consecutive point records of one pair, as the manifolds gave them.
    struct PointRun {
        PairKey key;
        std::size_t first, last;
    };
    enum class Moment { CollisionEnter, CollisionStay, TriggerEnter, TriggerStay, TriggerExit };
    struct Report {
        Moment moment;
        Collider* a;
        Collider* b;
        std::size_t first, last;  // the pair's point records
    };

    // Building actors and adding them to the world (BulletSceneActors.cpp).
    // True when it attached or rebuilt something. Every query asks first, and there is seldom
    // anything to do, so the test stays inline.
    bool refresh() { return (!dirty_.empty() || shapesDirty_) && applyChanges(); }
    bool applyChanges();
    void attach(Collider& c);
    void detach(Collider& c);
    void adopt(std::unique_ptr<PhysicsActor> actor);
    void countOnLayer(const PhysicsActor& actor, int change);
    void markShapeDirty(PhysicsActor& body);
    void destroyActor(PhysicsActor* actor);
    void addToWorld(PhysicsActor& actor);
    void removeFromWorld(PhysicsActor& actor);
    std::unique_ptr<btCollisionShape> buildShape(PhysicsActor& actor, const Collider& c,
                                                 Vec3 scale);
    void rebuildBody(PhysicsActor& actor);
    void applyBodySettings(PhysicsActor& actor);

    // Keeping actors in step with their transforms (BulletSceneSync.cpp).
    void syncFromTransforms(float dt);
    void syncEveryActor(float dt);
    void catchUpForStep(PhysicsActor& actor, float dt);
    void pin(PhysicsActor& actor);
    void unpin(PhysicsActor& actor);
    void syncActor(PhysicsActor& actor, float dt, bool forStep);
    void applyPendingForces(float dt);
    void writeBack();
    void catchUpForQuery(bool bodiesOnly);

    // The step's broadphase upkeep (BulletScene.cpp).
    void balanceRestingTree();

    // Reports (BulletSceneContacts.cpp).
    Collider* colliderAt(const PhysicsActor& actor, int index) const;
    void gatherContacts();
    void diffPairs();
    void forgetPairs(const Collider& c);
    void deliver();
    void deliverTo(Collider& self, Collider& other, const Report& r, bool selfIsA);

    // Rays (BulletSceneRays.cpp).
    void listResting();
    static bool isResting(const PhysicsActor& a);
    // Casts a ray of a positive length along a unit direction into the collector.
    void castRay(Vec3 origin, Vec3 dir, float length, std::uint32_t layerMask, bool includeTriggers,
                 btCollisionWorld::RayResultCallback& collector);
    // Walks the moving bounds, and the resting ones when statics may be met (else the resting
    // bodies and triggers from their lists).
    void rayTestTrees(const btVector3& from, const btVector3& to, bool statics, bool triggers,
                      btCollisionWorld::RayResultCallback& collector);

    PhysicsWorld& owner_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    int fixedLeavesBalanced_ = 0;  // leaves of the resting-bounds tree at its last rebuild
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btEmptyShape> emptyShape_;

    std::vector<std::unique_ptr<PhysicsActor>> actors_;
    // The bodies and the triggers of actors_, each in its order: most per-step and per-query
    // work is for one kind only.
    std::vector<PhysicsActor*> bodies_, triggers_;
    // The bodies and the triggers in the broadphase's tree of resting bounds after the last
    // step, for rays that do not walk that tree.
    std::vector<PhysicsActor*> restingBodies_, restingTriggers_;
    // What the step catches up with: the actors of actors_ that have not pinned their anchors,
    // in that order. While no pinned transform and no layer changed since the last step, and no
    // actor came, went or was pinned, the others need not be looked at.
    std::vector<PhysicsActor*> stepSynced_;
    bool stepListStale_ = true;
    std::uint64_t pinnedChangesSeen_ = 0, layerChangesSeen_ = 0;
    // Static colliders and triggers per layer, and the layers with at least one of each.
    std::array<int, Layers::kCount> staticsOnLayer_{}, triggersOnLayer_{};
    std::uint32_t staticLayers_ = 0, triggerLayers_ = 0;
    std::vector<const btDbvtNode*> rayStack_;  // reused by rays walking a tree
    bool shapesDirty_ = false;                 // some body's compound shape waits for a rebuild
    std::vector<Collider*> colliders_;         // registered, in registration order
    std::vector<Collider*> dirty_;
    // Transform::changesEverywhere when queries last caught up with every mover, and with the
    // bodies alone.
    std::uint64_t queriesSyncedAt_ = ~std::uint64_t{0};
    std::uint64_t bodiesSyncedAt_ = ~std::uint64_t{0};
    unsigned nextSerial_ = 1;
    // Reused every step to keep the step free of allocations.
    std::vector<Touch> touching_, now_;
    std::vector<PointRecord> points_, pointsSorted_;
    std::vector<PointRun> runs_;
    std::vector<Report> reports_;
    std::vector<Component*> recipients_;
    Collision collision_;
};

}  // namespace engine
