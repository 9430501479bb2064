// BulletScene: ray casts, and the lists of resting bodies and triggers that spare short rays the
// broadphase's tree of resting bounds.
#include "engine/physics/internal/BulletScene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

namespace {

constexpr float kMaxRayLength = 1.0e5f;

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
        if (a->kind != PhysicsActor::Kind::Body) return mask_ & Layers::bit(a->layer);
        // A body's hits count by the layer of the collider hit: one with no collider on the
        // ray's layers is not cast against (a ground probe's ray would meet every car body on
        // its way, only to drop the hits).
        return std::any_of(a->children.begin(), a->children.end(), [this](const Collider* c) {
            return c && (mask_ & Layers::bit(c->gameObject().layer()));
        });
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
class RayLeafTester {
  public:
    RayLeafTester(const btTransform& from, const btTransform& to,
                  btCollisionWorld::RayResultCallback& collector)
        : from_(from), to_(to), collector_(collector) {}
    void testLeaf(const btDbvtNode* leaf) {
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

// A ray walks the broadphase's trees itself, meeting tree bounds and boxes by the slab tests
// above (Bullet's own walk costs twice as much a node, and its convex cast ten times as much a
// box, for the same answer). A ray that no static collider can meet walks only the tree of moving
// bounds; the few bodies and triggers at rest in the other tree (asleep, or standing still) are
// tested one by one from the lists the step keeps of them, the triggers only by a ray that takes
// them. The resting tree holds the level: walking it cost most of a short ray's time. Their bounds
// are met by the same slab test as the tree's: bounds hold the shape with the contact threshold
// around it, so a ray that meets the shape crosses them well inside, and a hit beyond the
// nearest one so far is turned down by the narrow test itself.
void BulletScene::rayTestTrees(const btVector3& from, const btVector3& to, bool statics,
                               bool triggers, btCollisionWorld::RayResultCallback& collector) {
    const btTransform start(btMatrix3x3::getIdentity(), from);
    const btTransform end(btMatrix3x3::getIdentity(), to);
    RayLeafTester tester(start, end, collector);
    const RaySlabs ray(from, to);
    // Nodes are tested before they are stacked, the leaves met in the order of the walk.
    auto walk = [&](const btDbvt& tree) {
        rayStack_.clear();
        if (tree.m_root && ray.crosses(tree.m_root->volume)) rayStack_.push_back(tree.m_root);
        while (!rayStack_.empty()) {
            const btDbvtNode* node = rayStack_.back();
            rayStack_.pop_back();
            if (node->isleaf()) {
                tester.testLeaf(node);
                continue;
            }
            for (const btDbvtNode* child : node->childs) {
                if (ray.crosses(child->volume)) rayStack_.push_back(child);
            }
        }
    };
    walk(broadphase_->m_sets[btDbvtBroadphase::DYNAMIC_SET]);
    if (statics) {
        walk(broadphase_->m_sets[btDbvtBroadphase::FIXED_SET]);
        return;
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

void BulletScene::castRay(Vec3 origin, Vec3 dir, float length, std::uint32_t layerMask,
                          bool includeTriggers, btCollisionWorld::RayResultCallback& collector) {
    const bool triggers = includeTriggers && (layerMask & triggerLayers_);
    catchUpForQuery(!triggers);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * length);
    rayTestTrees(from, to, (layerMask & staticLayers_) != 0, triggers, collector);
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
