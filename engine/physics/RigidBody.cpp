// RigidBody: body settings, gathered forces and the velocity of its Bullet body.
#include "engine/physics/RigidBody.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/BulletScene.h"

namespace engine {

// Settings live in the component's own fields, so they can be changed at any time, and while the
// body is enabled each change is also passed to the scene. Forces and move targets are only stored
// here and wait for the next step, while velocities are read from and written straight to the
// Bullet body. That body is reached through actor_, which the scene sets in addBody and clears in
// removeBody, so velocity access does nothing while the component is disabled.
RigidBody::~RigidBody() {
    if (world_) world_->scene().removeBody(*this);
}

void RigidBody::onEnable() {
    world_ = &PhysicsWorld::current();
    world_->scene().addBody(*this);
}

void RigidBody::onDisable() {
    // The scene clears world_ when it is destroyed first, so there may be nothing left to leave.
    if (!world_) return;
    world_->scene().removeBody(*this);
    world_ = nullptr;
}

void RigidBody::settingsChanged() {
    if (world_) world_->scene().bodySettingsChanged(*this);
}

void RigidBody::setMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; addForce divides by this mass.
    if (!(mass > 0.0f))
        throw std::invalid_argument("rigid body mass must be above 0, not " + std::to_string(mass));
    mass_ = mass;
    settingsChanged();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag < 0.0f ? 0.0f : drag;
    settingsChanged();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag < 0.0f ? 0.0f : drag;
    settingsChanged();
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    // Applying settings takes the body out of the world and adds it again, so an unchanged value
    // skips that.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setConstraints(std::uint32_t constraints) {
    // followsTransform compares for equality with FreezeAll (126), so stray bits would defeat it:
    // ~0 becomes 126, and ~(2 | 8) becomes 116.
    constraints_ = constraints & FreezeAll;
    settingsChanged();
}

Vec3 RigidBody::velocity() const {
    if (!actor_ || followsTransform()) return {};
    return fromBt(actor_->rigidBody()->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 v) {
    if (!actor_ || followsTransform()) return;
    btRigidBody* rb = actor_->rigidBody();
    // The linear factor scales each axis: with (1, 0, 1), a velocity of (3, 5, 2) becomes (3, 0,
    // 2).
    rb->setLinearVelocity(toBt(v) * rb->getLinearFactor());
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    rb->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    if (!actor_ || followsTransform()) return {};
    return fromBt(actor_->rigidBody()->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!actor_ || followsTransform()) return;
    btRigidBody* rb = actor_->rigidBody();
    rb->setAngularVelocity(toBt(w) * rb->getAngularFactor());
    rb->activate(true);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass at the time of the call: 10 N on 2 kg gathers 5 m/s^2, and a
            // later setMass leaves that as it is.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Kept apart from the accelerations because the inertia is not applied here.
            pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    addForce(force, mode);
    // The lever arm runs from the centre of mass: a force (0, 2, 0) applied 1 m along x gives a
    // torque of (0, 0, 2).
    addTorque(Vec3::cross(position - worldCenterOfMass(), force), mode);
}

void RigidBody::addExplosionForce(float strength, Vec3 centre, float radius,
                                  float upwardsModifier) {
    Vec3 com = worldCenterOfMass();
    float d = Vec3::distance(com, centre);
    // Rejects a zero, negative or NaN radius before the division below.
    if (!(radius > 0.0f) || d > radius) return;
    // Lowers only the origin of the direction, tilting the push upwards; the falloff still uses
    // the true centre.
    Vec3 from = centre - Vec3{0.0f, upwardsModifier, 0.0f};
    Vec3 direction = (com - from).normalized();
    // With strength 100, radius 10, d 4 and a step of 0.02 s: 60 N gives 1.2 N*s.
    addForce(direction * (strength * (1.0f - d / radius) * Time::fixedDeltaTime()),
             ForceMode::Impulse);
}

void RigidBody::movePosition(Vec3 position) {
    // The flag marks a waiting target, since any position is valid; a second call before the step
    // replaces the first.
    hasMoveTarget_ = true;
    movePosition_ = position;
}

void RigidBody::moveRotation(Quat rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

bool RigidBody::isSleeping() const {
    if (!actor_ || followsTransform()) return false;
    return actor_->rigidBody()->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (actor_) actor_->rigidBody()->activate(true);
}

Vec3 RigidBody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    return actor_ ? actor_->centerOfMass : Vec3{};
}

void RigidBody::setCenterOfMass(Vec3 local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    // Stored even while disabled; an enabled body has its shape marked for a rebuild.
    if (world_) world_->scene().bodyShapeChanged(*this);
}

Vec3 RigidBody::worldCenterOfMass() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * centerOfMass();
}

}  // namespace engine
