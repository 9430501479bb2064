// BulletScene: keeping actors in step with their transforms, for the step and for queries
// between steps, applying the forces gathered between steps and writing the step's poses back.
#include "engine/physics/internal/BulletScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

namespace {

// Steps a static collider or trigger stands still before the step stops looking at it.
constexpr int kStillStepsToPin = 10;

// Whether an actor has anything to catch up with: callers skip the rest, and most of a level
// stands still.
bool needsCatchUp(const PhysicsActor& a, bool forStep) {
    if (!a.inWorld) return false;
    // A body's velocity and move targets are read at every step.
    if (forStep && a.kind == PhysicsActor::Kind::Body) return true;
    return a.anchor->transform().changeStamp() != a.readStamp || a.anchor->layer() != a.layer;
}

}  // namespace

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

void BulletScene::syncActor(PhysicsActor& a, float dt, bool forStep) {
    Transform& t = a.anchor->transform();
    if (t.changeStamp() != a.readStamp) {
        a.readPosition = t.position();
        a.readRotation = t.rotation();
        a.readStamp = t.changeStamp();
    }
    int layer = a.anchor->layer();
    if (layer != a.layer) {
        countOnLayer(a, -1);
        a.layer = layer;
        countOnLayer(a, 1);
        world_->getPairCache()->cleanProxyFromPairs(a.object->getBroadphaseHandle(),
                                                    dispatcher_.get());
        // Back in the moving tree, its pairs are found again even with whatever rests as well.
        if (a.kind != PhysicsActor::Kind::Static) world_->updateSingleAabb(a.object.get());
    }
    Vec3 p = a.readPosition;
    Quat q = a.readRotation;
    if (a.kind == PhysicsActor::Kind::Body) {
        RigidBody& b = *a.body;
        btRigidBody* rb = a.rigidBody();
        if (forStep && b.hasMoveTarget_) p = b.movePosition_;
        if (forStep && b.hasMoveRotation_) q = b.moveRotation_;
        bool moved = !(p == a.lastPosition) || !(q == a.lastRotation);
        if (a.following) {
            // Bullet derives the kinematic velocity from the pose change over the step.
            if (moved) {
                rb->setWorldTransform(a.objectPose(p, q));
                // Between steps a query must find the body where it now stands.
                if (!forStep) world_->updateSingleAabb(rb);
            }
            if (forStep) a.stepVelocity = (p - a.stepPosition) / dt;
        } else {
            if (moved) {
                btTransform pose = a.objectPose(p, q);
                rb->setWorldTransform(pose);
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
                if (!forStep) world_->updateSingleAabb(rb);  // the step refreshes awake bodies
            }
            if (forStep) a.stepVelocity = fromBt(rb->getLinearVelocity());
        }
        a.lastPosition = p;
        a.lastRotation = q;
    } else if (!(p == a.lastPosition) || !(q == a.lastRotation)) {
        a.object->setWorldTransform(a.objectPose(p, q));
        // The step refreshes the bounds of every awake object (triggers never sleep) itself; a
        // query needs them now, and takes a resting one out of the resting tree with it.
        if (!forStep || !a.object->isActive()) world_->updateSingleAabb(a.object.get());
        a.lastPosition = p;
        a.lastRotation = q;
    }
}

void BulletScene::applyPendingForces(float dt) {
    for (PhysicsActor* a : bodies_) {
        RigidBody& b = *a->body;
        if (!a->following) {
            btRigidBody* rb = a->rigidBody();
            btVector3 dv = toBt(b.pendingVelocityChange_ + b.pendingAcceleration_ * dt) *
                           rb->getLinearFactor();
            btVector3 dw =
                (rb->getInvInertiaTensorWorld() *
                     toBt(b.pendingAngularImpulse_ + b.pendingTorque_ * dt) +
                 toBt(b.pendingAngularVelocityChange_ + b.pendingAngularAcceleration_ * dt)) *
                rb->getAngularFactor();
            if (!dv.fuzzyZero() || !dw.fuzzyZero()) {
                rb->setLinearVelocity(rb->getLinearVelocity() + dv);
                rb->setAngularVelocity(rb->getAngularVelocity() + dw);
                rb->activate(true);
                a->stepVelocity = fromBt(rb->getLinearVelocity());
            }
        }
        b.pendingAcceleration_ = {};
        b.pendingVelocityChange_ = {};
        b.pendingTorque_ = {};
        b.pendingAngularImpulse_ = {};
        b.pendingAngularAcceleration_ = {};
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

}  // namespace engine
