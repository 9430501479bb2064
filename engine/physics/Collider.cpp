// Collider: joins and leaves the physics world with its enabled state.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletScene.h"

namespace engine {

// Enabling a collider registers it with the current world's scene, and world_ stays set until
// disabling takes it out again. That pointer guards the rest: the destructor removes only a
// collider still registered, and shape changes made while it is null are not reported.
Collider::~Collider() {
    if (world_) world_->scene().removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
    if (actor_) return actor_->body;
    // Without an actor, search from this object upward, so the nearest active body wins over one
    // on a parent.
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (RigidBody* b : t->gameObject().getComponents<RigidBody>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::current();
    world_->scene().addCollider(*this);
}

void Collider::onDisable() {
    if (!world_) return;
    world_->scene().removeCollider(*this);
    world_ = nullptr;
}

void Collider::shapeChanged() {
    if (!world_) return;
    world_->scene().colliderChanged(*this);
    if (actor_ && actor_->kind == PhysicsActor::Kind::Body && actor_->body)
        world_->scene().bodyShapeChanged(*actor_->body);
}

}  // namespace engine
