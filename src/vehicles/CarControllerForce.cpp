// CarControllerForce: the force drive, the steering commands and the hit rules.
#include "vehicles/CarControllerForce.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "race/HitEffectManager.h"
#include "vehicles/CarHits.h"
#include "vehicles/CarShield.h"
#include "vehicles/PoliceCar.h"

namespace {
// A body this many times heavier than the car, meeting its front or rear, takes control away.
constexpr float kHeavyHitMassRatio = 5.0f;
// Counted from the start of the zoom in to the start of the zoom out, so the close view itself
// holds for 1.7 s.
constexpr float kFocusSeconds = 2.0f;

// Replaces the body push below when the car hit is a police car already out of control.
constexpr float kWreckedPolicePushForce = 400000.0f;  // newtons
constexpr float kWreckedPolicePushUpwards = 100000.0f;
constexpr float kBodyPushForce = 500000.0f;
constexpr float kBodyPushUpwards = 300000.0f;
// Subtracted from the contact point, it puts the blast centre one unit below and one towards
// negative x, so the body is driven up and towards positive x.
const engine::Vec3 kBodyPushOffset{1.0f, 1.0f, 0.0f};  // taken from the contact point
constexpr float kBodyPushRadius = 10.0f;

constexpr float kFocusFieldOfView = 30.0f;  // degrees, zoomed in
// The zoom out ends at this angle, whatever the camera had before the zoom.
constexpr float kNormalFieldOfView = 60.0f;
constexpr float kZoomSeconds = 0.3f;
}  // namespace

// Taking fabs first makes repeated presses harmless: with the default 5000 the side force becomes
// -5000 and the brake force +5000, always opposite in sign. Clearing mIsSideBreaking cancels a
// side stop still under way.
void CarControllerForce::OnPushMoveLeft() {
    mIsSidePush = true;
    mIsSideBreaking = false;
    mSideForce = -std::fabs(mSideForce);
    mSideBreakForce = std::fabs(mSideBreakForce);
}

// Mirror of OnPushMoveLeft: side force +5000, brake force -5000.
void CarControllerForce::OnPushMoveRight() {
    mIsSidePush = true;
    mIsSideBreaking = false;
    mSideForce = std::fabs(mSideForce);
    mSideBreakForce = -std::fabs(mSideBreakForce);
}

// The counter force keeps the sign set by the last press; fixedUpdate ends it once the sideways
// motion has turned round.
void CarControllerForce::OnReleaseMove() {
    mIsSidePush = false;
    mIsSideBreaking = true;
}

void CarControllerForce::OnPushBreak() {
    mIsBreakPush = true;
}

void CarControllerForce::OnReleaseBreak() {
    mIsBreakPush = false;
}

// The stops come before the push, so that what they set is what the step starts from: a car
// braking at rest stays at rest instead of creeping backwards under the brake force, and the
// sideways motion a counter-steer ends stays ended.
void CarControllerForce::fixedUpdate() {
    if (mIsOutofControl || !mRigidBody) return;
    engine::RigidBody& body = *mRigidBody;
    const engine::Vec3 velocity = body.velocity();
    float z = mIsBreakPush ? mBreakForce : mForwardForce;
    // Steering wins over side braking; with neither, no side force acts.
    float x = mIsSidePush ? mSideForce : (mIsSideBreaking ? mSideBreakForce : 0.0f);
    if (velocity.z >= mMaxSpeed) z = 0.0f;
    if (std::fabs(velocity.x) >= mMaxSideSpeed) x = 0.0f;
    if (mIsBreakPush && velocity.z <= 0.0f) {
        z = 0.0f;
        // This clears sideways and vertical motion too, but x is kept, so a steered car still gets
        // its side force.
        body.setVelocity({});
    }
    // The product is negative once the car moves against its last steering. After a left press
    // (mSideForce -5000) the brake pushes right, and at velocity.x = 0.1 the product is -500, so
    // braking ends.
    if (mIsSideBreaking && velocity.x * mSideForce < 0.0f) {
        mIsSideBreaking = false;
        x = 0.0f;
        // Reads z from the body again, because the brake stop above may have just zeroed it and
        // the earlier copy would bring the old speed back.
        body.setVelocity({0.0f, 0.0f, body.velocity().z});
    }
    mCurentForce = {x, 0.0f, z};
    body.addForce(mCurentForce);
}

// Sorts the hit by the other body's mass, heavy first, then light, then the rest, and judges it by
// the first contact alone.
void CarControllerForce::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidBody || collision.contacts.empty() || !mRigidBody) return;
    engine::RigidBody& other = *collision.rigidBody;
    const engine::ContactPoint& contact = collision.contacts.front();
    const float degree = engine::contactAngle(contact.normal);
    CarHits::LogHit(collision, degree);

    // Strictly more: for a car of 1000 the other body must exceed 5000. A heavy hit from the side
    // returns without any reaction.
    if (other.mass() > kHeavyHitMassRatio * mRigidBody->mass()) {
        if (!CarHits::FromFrontOrBehind(degree)) return;
        // Freed before the throw, so the constraints cannot hold back the tumble.
        mRigidBody->setConstraints(engine::FreezeNone);
        // Throw, fire and zoom happen only for the hit that takes control away; later heavy hits
        // skip them.
        if (!mIsOutofControl) {
            CarHits::ThrowCar(*mRigidBody, contact.point);
            FireTheCar();
            FocusTheCar(kFocusSeconds);
        }
        // From here on fixedUpdate adds no force and BigThingHitSomeone leaves the car alone.
        mIsOutofControl = true;
        return;
    }

    if (other.mass() < CarHits::kLightBodyMass) {
        CarHits::PushLightBody(other, contact.point);
        return;
    }

    float force = kBodyPushForce;
    float upwards = kBodyPushUpwards;
    if (collision.collider->gameObject().compareTag("Police")) {
        // A police collider without a police car counts as one still in control.
        const PoliceCar* police =
            collision.collider->gameObject().getComponentInParent<PoliceCar>();
        // A police car still in control is not pushed; the hit only shows the shield.
        if (!police || !police->mIsOutofControl) {
            if (mCarShield) mCarShield->ShowShield();
            return;
        }
        force = kWreckedPolicePushForce;
        upwards = kWreckedPolicePushUpwards;
    }
    other.addExplosionForce(force, contact.point - kBodyPushOffset, kBodyPushRadius, upwards);
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBigThing(contact.point, 1);
    if (mCarShield) mCarShield->ShowShield();
}

// Does not throw the car itself: BigThingHitSomeone adds its force right after this call, when the
// body is already free. The early return keeps a second call from lighting the fire again.
void CarControllerForce::OutOfContorl() {
    if (mIsOutofControl) return;
    mIsOutofControl = true;
    if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
    FireTheCar();
    for (const engine::Ref<engine::TrailRenderer>& trail : mTrailRenderer) {
        if (trail) trail->emitting = false;
    }
}

void CarControllerForce::FireTheCar() {
    CarHits::Light(mFireList);
}

void CarControllerForce::FocusTheCar(float focus_time) {
    if (!mCamera) return;
    // The lambdas run on later frames, after this method has returned, so they hold their own
    // reference and test it each time in case the camera is gone.
    engine::Ref<engine::Camera> camera = mCamera;
    auto fieldOfView = [camera] { return camera ? camera->fieldOfView : kNormalFieldOfView; };
    auto setFieldOfView = [camera](float degrees) {
        if (camera) camera->fieldOfView = degrees;
    };
    // The zoom out is inserted at an absolute time, not after the zoom in: with focus_time 2 the
    // view narrows from 0 to 0.3 s, holds, and widens from 2 to 2.3 s. A focus_time under 0.3
    // would make the two overlap.
    engine::sequence(*this)
        .append(
            engine::tweenValue(*this, fieldOfView, setFieldOfView, kFocusFieldOfView, kZoomSeconds))
        .insert(focus_time, engine::tweenValue(*this, fieldOfView, setFieldOfView,
                                               kNormalFieldOfView, kZoomSeconds));
}
