// CarController: the velocity drive, the steering commands and the hit rules.
#include "vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarHits.h"

namespace {
// A body this many times heavier than the car, meeting its front or rear, takes control away.
constexpr float kHeavyHitMassRatio = 3.0f;
}  // namespace

void CarController::OnPushMoveLeft() {
    mIsSidePush = true;
    mCurrentSideAcculate = -std::fabs(mCurrentSideAcculate);
}

void CarController::OnPushMoveRight() {
    mIsSidePush = true;
    mCurrentSideAcculate = std::fabs(mCurrentSideAcculate);
}

void CarController::OnReleaseMove() {
    mIsSidePush = false;
}

void CarController::OnPushBreak() {
    mIsBreakPush = true;
}

void CarController::OnReleaseBreak() {
    mIsBreakPush = false;
}

void CarController::FireTheCar() {
    CarHits::Light(mFireList);
}

void CarController::fixedUpdate() {
    if (mIsOutofControl) return;
    const float dt = engine::Time::deltaTime();
    if (mIsBreakPush)
        mCurrentVelocity = std::max(mCurrentVelocity - mCurrentBreakAcculate * dt, 0.0f);
    else
        mCurrentVelocity = std::min(mCurrentVelocity + mCurrentAcculate * dt, mMaxSpeed);
    if (mIsSidePush) {
        mCurrentSideVelocity = std::clamp(mCurrentSideVelocity + mCurrentSideAcculate * dt,
                                          -mMaxSideSpeed, mMaxSideSpeed);
    } else {
        const float slowDown = mCurrentSideBreakAcculate * dt;
        if (std::fabs(mCurrentSideVelocity) <= slowDown)
            mCurrentSideVelocity = 0.0f;
        else
            mCurrentSideVelocity -= std::copysign(slowDown, mCurrentSideVelocity);
    }
    mCurrentSpeed = {mCurrentSideVelocity, 0.0f, mCurrentVelocity};
    if (mRigidBody) mRigidBody->setVelocity(mCurrentSpeed);
}

// The angle takes the whole contact normal, its climb included; bodies from the light mass up
// to the heavy ratio are left to the contact itself.
void CarController::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidBody || collision.contacts.empty() || !mRigidBody) return;
    engine::RigidBody& other = *collision.rigidBody;
    const engine::ContactPoint& contact = collision.contacts.front();
    const float degree = engine::Vec3::angle(contact.normal, engine::Vec3::forward());
    CarHits::LogHit(collision, degree);

    if (other.mass() > kHeavyHitMassRatio * mRigidBody->mass()) {
        if (!CarHits::FromFrontOrBehind(degree)) return;
        mRigidBody->setConstraints(engine::FreezeNone);
        engine::Log::info(std::string("hit: mIsOutofControl :") +
                          (mIsOutofControl ? "True" : "False"));
        if (!mIsOutofControl) {
            CarHits::ThrowCar(*mRigidBody, contact.point);
            FireTheCar();
        }
        mIsOutofControl = true;
        return;
    }
    if (other.mass() < CarHits::kLightBodyMass) CarHits::PushLightBody(other, contact.point);
}
