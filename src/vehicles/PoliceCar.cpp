// The chasing scene police car: its drive, its contacts and the rams that slow the player.
#include "vehicles/PoliceCar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "race/HitEffectConfig.h"
#include "vehicles/CarControllerForce.h"

namespace {
constexpr float kHeavyShare = 5.0f;  // a body more than this many times heavier throws the car
constexpr float kThrowForce = 1000000.0f;
constexpr float kThrowRadius = 5.0f;
constexpr float kThrowUpwards = 600000.0f;
constexpr engine::Vec3 kThrowOffset1{-0.5f, -1.0f, -0.5f};
constexpr engine::Vec3 kThrowOffset2{0.5f, -1.0f, 0.5f};
constexpr int kSideShoveChance = 9;  // of 0..99 drawn each step of a side contact
constexpr float kRamSplit = 1.0f;
constexpr float kStaySplit = 1.5f;
constexpr const char* kGiveBackCall = "GiveBackSpeed";

// The first contact's angle; strictly between 45 and 135 degrees the hit is from the side.
float Angle(const engine::Collision& collision) {
    return collision.contacts.empty() ? 0.0f
                                      : engine::contactAngle(collision.contacts.front().normal);
}

bool IsSide(float angle) {
    return angle > 45.0f && angle < 135.0f;
}
}  // namespace

void PoliceCar::Drive(engine::RigidBody& body, engine::Vec3 force, float forwardForce,
                      float maxSpeed, float direction) {
    const bool atLimit = body.velocity().z * direction >= maxSpeed;
    body.addForce({force.x, force.y, atLimit ? 0.0f : forwardForce * direction});
}

// Driving is a push per physics step, so it is the same whatever the frame rate.
void PoliceCar::fixedUpdate() {
    if (mIsOutofControl || !mRigidBody) return;
    Drive(*mRigidBody, mCurentForce, mForwardForce, mCurrentMaxSpeed, 1.0f);
}

void PoliceCar::OutOfContorl() {
    if (mIsOutofControl) return;
    mIsOutofControl = true;
    if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
}

void PoliceCar::checkSideCollision(const engine::Collision& collision, float vel_split) {
    if (!mRigidBody) return;
    const engine::Vec3 v = mRigidBody->velocity();
    const float s = v.x > 0 ? -vel_split : (v.x < 0 ? vel_split : 0.0f);
    mRigidBody->setVelocity({s, 0, v.z});
    if (collision.rigidBody)
        collision.rigidBody->setVelocity(collision.rigidBody->velocity() + engine::Vec3{-s, 0, 0});
}

void PoliceCar::onCollisionStay(const engine::Collision& collision) {
    if (!collision.rigidBody || !collision.gameObject ||
        !collision.gameObject->compareTag("Player"))
        return;
    if (IsSide(Angle(collision)) && engine::Random::range(0, 100) <= kSideShoveChance)
        checkSideCollision(collision, kStaySplit);
}

void PoliceCar::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidBody || !collision.gameObject || !mRigidBody) return;
    const bool side = IsSide(Angle(collision));
    if (collision.gameObject->compareTag("Player")) {
        if (auto* car = collision.gameObject->getComponentInParent<CarControllerForce>())
            SlowDown(*car);
        if (side) checkSideCollision(collision, kRamSplit);
        return;
    }
    if (collision.rigidBody->mass() <= kHeavyShare * mRigidBody->mass() || side) return;
    mRigidBody->setConstraints(engine::FreezeNone);
    if (!mIsOutofControl && !collision.contacts.empty()) {
        const engine::Vec3 centre = collision.contacts.front().point +
                                    HitEffectConfig::RandomOffset(kThrowOffset1, kThrowOffset2);
        mRigidBody->addExplosionForce(kThrowForce, centre, kThrowRadius, kThrowUpwards);
    }
    mIsOutofControl = true;
}

// The street's getaway car loses speed to a ram; here it is the force car the police meets, and
// for a moment only, so rams slow the player without stopping it for good. The take never goes
// below a standstill, and all of it comes back kSlowSeconds after the last ram.
void PoliceCar::SlowDown(CarControllerForce& car) {
    if (mSlowedCar.get() != &car) GiveBackSpeed();
    const float take = std::clamp(car.mMaxSpeed, 0.0f, kRamSlowDown);
    car.mMaxSpeed -= take;
    mTakenSpeed += take;
    mSlowedCar = &car;
    cancelInvoke(kGiveBackCall);
    invoke(kGiveBackCall, kSlowSeconds, [this] { GiveBackSpeed(); });
}

void PoliceCar::GiveBackSpeed() {
    if (CarControllerForce* car = mSlowedCar.get()) car->mMaxSpeed += mTakenSpeed;
    mTakenSpeed = 0.0f;
    mSlowedCar = nullptr;
}

// A police car that goes (the arena's reset) gives back what it still holds.
void PoliceCar::onDestroy() {
    GiveBackSpeed();
}
