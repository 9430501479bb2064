// RigidBody: makes its object (and the colliders on it and below it) a simulated body. Forces
// gathered between steps act at the next physics step. A body whose constraints are all frozen
// follows its transform like a kinematic body but still collides and reports as a dynamic one.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class PhysicsWorld;
struct PhysicsActor;

enum class ForceMode {
    Force,           // newtons, over the next step: dv = F * dt / m, dt that step's length
    Acceleration,    // m/s^2, over the next step, mass ignored
    Impulse,         // newton-seconds at once: dv = J / m
    VelocityChange,  // m/s at once, mass ignored
};

// Constraint bits; combine with |.
enum RigidBodyConstraints : std::uint32_t {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
    // Moves only along x and z, never turns: every bit but the x and z position freezes.
    FreezeAllButPositionXZ = FreezePositionY | FreezeRotation,
};

class RigidBody : public Component {
  public:
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // > 0
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    // Bits outside FreezeAll are ignored, so ~(FreezePositionX | FreezePositionZ) works.
    void setConstraints(std::uint32_t constraints);
    // Kinematic or all constraints frozen: the body is placed by its transform.
    bool followsTransform() const { return kinematic_ || constraints_ == FreezeAll; }

    // Zero while the body follows its transform.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // Pushes away from centre - (0, upwardsModifier, 0) with force strength * (1 - d / radius),
    // d the distance from centre to the centre of mass; nothing beyond the radius. The push is
    // that force over one automatic step (Time::fixedDeltaTime), whatever the length of the step
    // it goes into: a blast throws as far in slow motion, only slower.
    void addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0);

    // Moves the body to position at the next step (kinematic bodies sweep there).
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    bool isSleeping() const;
    void wakeUp();

    // Local to the object; computed from the colliders unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    Vec3 worldCenterOfMass() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class BulletScene;

    void settingsChanged();

    PhysicsWorld* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = FreezeNone;
    bool customCenterOfMass_ = false;
    Vec3 centerOfMass_;

    // Gathered between steps, applied just before the next one; the rates are multiplied by
    // the length of that step.
    Vec3 pendingAcceleration_;  // m/s^2
    Vec3 pendingVelocityChange_;
    Vec3 pendingTorque_;          // N*m, turned into spin through the inertia
    Vec3 pendingAngularImpulse_;  // N*m*s, likewise
    Vec3 pendingAngularAcceleration_;
    Vec3 pendingAngularVelocityChange_;
    bool hasMoveTarget_ = false;
    Vec3 movePosition_;
    bool hasMoveRotation_ = false;
    Quat moveRotation_;
};

}  // namespace engine
