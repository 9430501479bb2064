// The pooled police car's shared rules: going in and out of play, driving, contacts and death.
#include "modes/street/PoliceVehicle.h"

#include <string>

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/CarEmitter.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehicleNormal.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"

namespace {
// A car's time in play runs from UsePoliceVehicle, which clears its flags and freezes it upright,
// through update, which pushes it along z, to TakeOutOfPlay. Collisions are sorted by tag and
// mass: they knock bodies away or end in IAmDead, which goes through OutOfContorl and so stops the
// driving force. The chase and road-block kinds add their own behaviour through the virtual hooks.
constexpr float kClipLifetime = 3.0f;

// A collision may carry no contact points; the given transform's position then stands in.
engine::Vec3 ContactPoint(const engine::Collision& collision, const engine::Transform& fallback) {
    return collision.contacts.empty() ? fallback.position() : collision.contacts.front().point;
}
}  // namespace

PlayerVehicles* PoliceVehicle::GetawayCar() {
    return StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
}

void PoliceVehicle::UsePoliceVehicle() {
    // The road-block car turns to face the getaway car before it shows.
    if (mHeading > 0) gameObject().setActive(true);
    transform().setLocalEulerAngles(PlayEulerAngles());
    if (mHeading < 0) gameObject().setActive(true);
    setEnabled(true);
    // OnUse runs before the three flags below are reset, so it still sees the values from the
    // car's last time in play.
    OnUse();
    mIsDead = false;
    mIsOutofControl = false;
    mIsInUse = true;
    if (mRigidBody) {
        mRigidBody->setVelocity({});
        mRigidBody->setAngularVelocity({});
        // Keeps the car upright and at its height while it drives; OutOfContorl or a head-on
        // contact with a BigThing lifts the freeze.
        mRigidBody->setConstraints(engine::FreezeRotation | engine::FreezePositionY);
    }
    CarEmitter::Attach(mAudioSource, transform());
}

void PoliceVehicle::TakeOutOfPlay() {
    mIsInUse = false;
    gameObject().setActive(false);
}

void PoliceVehicle::onDestroy() {
    CarEmitter::Return(mAudioSource);
}

void PoliceVehicle::update() {
    PlayerVehicles* player = GetawayCar();
    // Tested before the out-of-control return below, so that wrecks go back to the pool too.
    if (mIsInUse) {
        const engine::Vec3 here = transform().position();
        // With the getaway car at z 120, a car at z 70 is exactly 50 behind and leaves play.
        // Without a getaway car only the height test counts.
        const bool behind = player && player->transform().position().z - here.z >= kLeftBehind;
        if (behind || here.y < kFallenHeight) {
            TakeOutOfPlay();
            return;
        }
    }
    if (mIsOutofControl || !mRigidBody) return;
    // Speed is taken along the car's own heading: a road-block car with velocity z -30 counts as
    // doing 30. At the limit the forward push drops to zero, but nothing brakes the car.
    const float along = mRigidBody->velocity().z * mHeading;
    const float forward = along >= mCurrentMaxSpeed ? 0.0f : mForwardForce * mHeading;
    mRigidBody->addForce({mCurentForce.x, mCurentForce.y, forward});
    if (player) AfterDrive(*player);
}

void PoliceVehicle::OutOfContorl() {
    if (mIsOutofControl) return;
    mIsOutofControl = true;
    if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
}

void PoliceVehicle::IAmDead(engine::Vec3 hit_point) {
    if (mIsDead) return;
    mIsDead = true;
    PlayerVehicles* player = GetawayCar();
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    if ((!player || !player->mIsDead) && gaming && gaming->mNewAnimator)
        gaming->mNewAnimator->setTrigger("VideoShow");
    // Does nothing if the car was already spinning out; the throw and the sound still follow.
    OutOfContorl();
    PlayerVehicles::ThrowFromHit(mRigidBody.get(), hit_point);
    PlayOnce(mDeathClip);
}

void PoliceVehicle::PlayOnce(const engine::ClipPtr& clip) {
    if (!mAudioSource || !mAudioSource->mAudioSource) return;
    mAudioSource->mAudioSource->setClip(clip);
    mAudioSource->mAudioSource->setLoop(false);
    mAudioSource->mAudioSource->play();
}

// The first matching case wins: a BigThing, the getaway car, a light body, a body heavier than
// this car, and last the rest as traffic. Side contacts count for less: they neither kill this car
// nor wreck traffic.
void PoliceVehicle::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const float angle = PlayerVehicles::ContactAngle(collision);
    const bool side = PlayerVehicles::IsSideContact(angle);
    const engine::GameObject& other = *collision.gameObject;
    const engine::Vec3 contact = ContactPoint(collision, transform());
    if (other.compareTag("BigThing")) {
        if (!side) {
            if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
            IAmDead(contact);
        }
        return;
    }
    // The rules from here on weigh or push the other body, so a collider without one ends here.
    if (!collision.rigidBody) return;
    if (other.compareTag("Player")) {
        // When the hook returns false, the getaway car falls through to the mass rules below like
        // other bodies.
        if (PlayerVehicles* player = GetawayCar();
            player && OnPlayerContact(collision, angle, *player))
            return;
    }
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    if (tuning && collision.rigidBody->mass() < tuning->mSmallThingWeight) {
        collision.rigidBody->addExplosionForce(
            tuning->mSmallThingFroce,
            contact +
                HitEffectConfig::RandomOffset(tuning->mSmallThingPoint1, tuning->mSmallThingPoint2),
            tuning->mSmallThingRadius, tuning->mSmallThingUpwardsModifier);
        return;
    }
    // Strictly heavier: for a car of mass 1500, a head-on hit with 2000 kills it, while an equal
    // 1500 goes on to HitTraffic.
    if (mRigidBody && collision.rigidBody->mass() > mRigidBody->mass()) {
        if (side) return;
        if (ReportsHits())
            engine::Log::info(
                "-- police : " + gameObject().name() + "  hit " +
                (collision.collider ? collision.collider->gameObject().name() : other.name()));
        IAmDead(contact);
        return;
    }
    if (side || other.compareTag("Police")) return;
    HitTraffic(collision, contact);
}

void PoliceVehicle::HitTraffic(const engine::Collision& collision, engine::Vec3 contact) {
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    const engine::Vec3 offset =
        tuning ? HitEffectConfig::RandomOffset(tuning->mVehiclePoint1, tuning->mVehiclePoint2)
               : engine::Vec3{};
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBigThing(contact, 1);
    if (ReportsHits() && mHitVehicleClip && AudioManager::mInstance)
        AudioManager::mInstance->PlayAudio(mHitVehicleClip, transform().position(), kClipLifetime);
    // Without the tuning object there is no push, yet live traffic is still wrecked below.
    auto push = [&](engine::RigidBody& body) {
        if (tuning)
            body.addExplosionForce(tuning->mVehicleFroce, contact + offset, tuning->mVehicleRadius,
                                   tuning->mVehicleUpwardsModifier);
    };
    VehicleNormal* traffic = VehicleNormal::GetVehicleNormal(collision.gameObject);
    // A body that is not street traffic only gets the push; there is nothing to wreck.
    if (!traffic) {
        push(*collision.rigidBody);
        return;
    }
    // An existing wreck is not pushed again, though the effect and sound above have already
    // played.
    if (traffic->mIsDead) return;
    if (traffic->mRigidBody) {
        // Freed before the push, since a frozen axis would take no part of the blast.
        traffic->mRigidBody->setConstraints(engine::FreezeNone);
        push(*traffic->mRigidBody);
    }
    traffic->Wreck();
}
