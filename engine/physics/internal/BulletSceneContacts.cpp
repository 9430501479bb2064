// BulletScene: turning the step's contact manifolds into collision enter/stay and trigger
// reports and delivering them to the components on both sides.
#include "engine/physics/internal/BulletScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

namespace {

// A solid pair that touched keeps touching while it stays this close, so that resting contact
// jitter around zero does not report a new collision every few steps.
constexpr float kContactKeepDistance = 0.02f;

}  // namespace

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
            else
                reports_.push_back(
                    {before ? Moment::CollisionStay : Moment::CollisionEnter, p.a, p.b, i, j});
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
    // Most pairs rest on one another for long, and few components listen for that: stay goes
    // only to those that may, and builds nothing when there are none.
    const bool stay = r.moment == Moment::CollisionStay;
    recipients_.clear();
    auto gather = [&](const GameObject& o) {
        for (const auto& comp : o.components()) {
            if (!stay || ComponentEvents::hearsCollisionStay(*comp))
                recipients_.push_back(comp.get());
        }
    };
    gather(self.gameObject());
    RigidBody* body = self.attachedRigidBody();
    if (body && &body->gameObject() != &self.gameObject()) gather(body->gameObject());
    if (recipients_.empty()) return;
    if (r.moment == Moment::CollisionEnter || stay) {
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
            case Moment::CollisionStay:
                ComponentEvents::collisionStay(*c, collision_);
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

}  // namespace engine
