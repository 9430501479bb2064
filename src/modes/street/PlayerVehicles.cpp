// The getaway car: its forward drive and sideways slide, its steering handlers, its hits and
// its death.
#include "modes/street/PlayerVehicles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/FloatingText.h"
#include "engine/tween/Tweens.h"
#include "modes/street/CarEmitter.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/VehicleNormal.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "race/HitBoxEffectTrigger.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "race/RaceRules.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/GamingRocker.h"
#include "ui/MainUI.h"

namespace {
constexpr float kClipLifetime = 3.0f;  // one-off sounds at the car
constexpr float kLeanDegrees = 10.0f;
constexpr float kLeanSeconds = 0.15f;
constexpr float kUnleanSeconds = 0.2f;
constexpr float kBoostSpeed = 20.0f;
constexpr float kSlowDownSpeed = 20.0f;
constexpr float kNoSpeedLimit = 10.0f;  // a limit of 0 or less becomes this
constexpr float kRestoreDelay = 2.0f;
constexpr float kWreckRestLimit = 10.0f;  // the arrest waits no longer for the wreck to rest
constexpr float kArrestDelay = 2.0f;
constexpr int kTrafficCoins = 30;
constexpr int kTrafficMoney = 500;
constexpr int kPoliceCoins = 30;
constexpr int kPoliceMoney = 1000;
constexpr int kBoxCoins = 2;
constexpr int kBoxMoney = 20;
constexpr int kBurningPoints = 5;
constexpr float kFocusSeconds = 2.0f;
constexpr float kSideLow = 45.0f;
constexpr float kSideHigh = 135.0f;

GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

GamingResult* Result() {
    GamingPanel* gaming = Gaming();
    return gaming ? gaming->mGamingResult.get() : nullptr;
}
}  // namespace

// Works in the ground plane, so a normal that tilts up or down counts by its heading alone. No
// contacts, or a purely vertical normal, gives 0, which IsSideContact() does not take for a side
// hit, so onCollisionEnter() goes on as for a full hit.
float PlayerVehicles::ContactAngle(const engine::Collision& collision) {
    if (collision.contacts.empty()) return 0.0f;
    engine::Vec3 normal = collision.contacts.front().normal;
    normal.y = 0;
    if (normal.length() <= 0.0f) return 0.0f;
    // Rounding can push the cosine of two unit vectors just past 1 or -1, where acos gives NaN;
    // the clamp prevents that. A normal of (0.6, 0, 0.8) gives about 37 degrees, not a side
    // contact, while (0.8, 0, 0.6) gives about 53 degrees, which is one.
    const float cosine =
        std::clamp(engine::Vec3::dot(normal.normalized(), engine::Vec3::forward()), -1.0f, 1.0f);
    return std::acos(cosine) * engine::kRadToDeg;
}

bool PlayerVehicles::IsSideContact(float angle) {
    return angle >= kSideLow && angle <= kSideHigh;
}

// The body must already be free to move, since frozen axes would not answer the force: IAmDead()
// lifts the constraints before it calls this.
void PlayerVehicles::ThrowFromHit(engine::RigidBody* body, engine::Vec3 hitPoint) {
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    if (!tuning || !body) return;
    body->addExplosionForce(
        tuning->mBigThingFroce,
        hitPoint + HitEffectConfig::RandomOffset(tuning->mBigThingPoint1, tuning->mBigThingPoint2),
        tuning->mBigThingRadius, tuning->mBigThingUpwardsModifier);
}

// Records the speed limit and constraints before play changes them, because MakeReady() restores
// these copies. Starting the slide target at the car's own x keeps a car without a steering strip
// on its line instead of sliding it to x = 0.
void PlayerVehicles::awake() {
    mBuiltMaxSpeed = mMaxSpeed;
    if (mRigidBody) mBuiltConstraints = mRigidBody->constraints();
    mMoveDistance = transform().position().x;
}

void PlayerVehicles::start() {
    CarEmitter::Attach(mAudioSource, transform());
}

void PlayerVehicles::onDestroy() {
    CarEmitter::Return(mAudioSource);
}

void PlayerVehicles::update() {
    // Comes before the control check, so the last step's advance is still undone in a frame where
    // the car is no longer driven.
    TakeBackStepAdvance();
    if (!mIsControling) return;
    const float height = transform().position().y;
    // A height of exactly 2 or -50 is still survivable. The car's own position stands in for a hit
    // point, as nothing struck it here.
    if ((height > kDeathHeight || height < kFallenHeight) && !mIsDead)
        IAmDead(transform().position());
    // Hits can push the limit below zero: 28 less two slowdowns of 20 is -12, which becomes 10
    // here, so the car keeps rolling forward until a restore.
    if (mMaxSpeed <= 0.0f) mMaxSpeed = kNoSpeedLimit;
    // The car covers twice mMaxSpeed each second: a limit of 20 moves it 0.8 units in a frame of
    // 0.02 s. lateUpdate() applies this movement, and mForwardSpeed hands the same doubled speed
    // to the physics steps.
    mNewMovement = engine::Vec3::forward() * (mMaxSpeed * 2.0f * engine::Time::deltaTime());
    mForwardSpeed = mMaxSpeed * 2.0f;
    if (mRigidBody) {
        engine::Vec3 velocity = mRigidBody->velocity();
        // Caps what physics left on the body at the plain limit, not the doubled one;
        // fixedUpdate() writes the driven speed again before the next step. Slower or backward
        // motion is left alone.
        if (velocity.z > mMaxSpeed) {
            velocity.z = mMaxSpeed;
            mRigidBody->setVelocity(velocity);
        }
    }
}

// The body goes into each physics step at the speed the car really drives, so that whatever
// it meets feels that momentum: a body merely placed further each frame meets a prop at the
// speed the physics gave it, next to nothing, and only nudges it aside.
void PlayerVehicles::fixedUpdate() {
    // Several steps can run between two frames, so each one first undoes the advance of the step
    // before it; otherwise all but the last would stay in the position on top of the frame's own
    // movement.
    TakeBackStepAdvance();
    if (!mRigidBody || mRigidBody->constraints() == engine::FreezeAll || mIsDead) return;
    engine::Vec3 velocity = mRigidBody->velocity();
    velocity.z = mForwardSpeed;
    mRigidBody->setVelocity(velocity);
    mStepAdvance = mForwardSpeed * engine::Time::deltaTime();  // the length of this step
}

// The frame's placement moves the car on, smoothly between steps: what a step advanced it by
// from the driven speed is taken back, and only what its contacts cost it stays.
void PlayerVehicles::TakeBackStepAdvance() {
    // Reading and clearing in one go means an advance is undone once, whether the next caller is a
    // step or a frame. It is dropped even when the body is missing or frozen, so it cannot pull
    // the car back after a later release. At a driven speed of 40 and a step of 0.02 s the advance
    // is 0.8; if a contact let the body move just 0.5, the car ends 0.3 behind.
    const float advance = std::exchange(mStepAdvance, 0.0f);
    if (advance == 0.0f || !mRigidBody || mRigidBody->constraints() == engine::FreezeAll) return;
    transform().setPosition(transform().position() - engine::Vec3::forward() * advance);
}

void PlayerVehicles::lateUpdate() {
    // The finish and the lessons hold the car by freezing its body: nothing moves it on then.
    // A wreck is left to physics, so that it comes to rest and the arrest follows.
    if (!mRigidBody || mRigidBody->constraints() == engine::FreezeAll || mIsDead) return;
    const engine::Vec3 car = transform().position();
    const float target = MoveTarget();
    // The slide is limited per frame and cannot overshoot: at speed 50 and 0.02 s the step is 1,
    // so from x = 0 a target of 3 gives 1, and a target of 0.4 gives 0.4.
    const float step = mSpeedX1 * engine::Time::deltaTime();
    const float x =
        target < car.x ? std::max(target, car.x - step) : std::min(target, car.x + step);
    // Placed at once rather than at the next physics step: frames outnumber steps, and a move
    // waiting for a step would be replaced by the next frame's from the same place.
    transform().setPosition({x, car.y + mNewMovement.y, car.z + mNewMovement.z});
}

float PlayerVehicles::MoveTarget() const {
    GamingPanel* gaming = Gaming();
    return gaming && gaming->mGamingRocker ? gaming->mGamingRocker->mMoveDistance : mMoveDistance;
}

// Killing the running lean by its shared id first keeps two tweens from turning the model at once,
// as when a release quickly follows a press. The model alone turns; the body keeps its heading.
void PlayerVehicles::Lean(engine::Vec3 euler, float seconds) {
    engine::Tweens::kill(kPushMoveTweenId);
    if (mModel)
        engine::tweenLocalRotation(mModel->transform(), euler, seconds).setId(kPushMoveTweenId);
}

// Ignored while the brake is held, and then the pressed flag is not set either. Taking the
// absolute value before choosing the sign makes repeated presses, or a press after the opposite
// one, end with the same signs.
void PlayerVehicles::OnPushMoveLeft() {
    if (!mIsControling || mIsDead || mIsBreakPush) return;
    mIsMoveLeftPressed = true;
    mIsSideBreaking = false;
    mSideForce = -std::fabs(mSideForce);
    mSideBreakForce = std::fabs(mSideBreakForce);
    Lean({0, -kLeanDegrees, 0}, kLeanSeconds);
}

void PlayerVehicles::OnPushMoveRight() {
    if (!mIsControling || mIsDead || mIsBreakPush) return;
    mIsMoveRightPressed = true;
    mIsSideBreaking = false;
    mSideForce = std::fabs(mSideForce);
    mSideBreakForce = -std::fabs(mSideBreakForce);
    Lean({0, kLeanDegrees, 0}, kLeanSeconds);
}

// Straightens the model and removes sideways and vertical velocity, keeping the forward part. The
// slide toward the target in lateUpdate() does not depend on this and goes on.
void PlayerVehicles::OnReleaseMove() {
    if (!mIsControling || mIsDead) return;
    mIsSidePush = false;
    mIsSideBreaking = true;
    Lean({0, 0, 0}, kUnleanSeconds);
    if (mRigidBody) mRigidBody->setVelocity({0, 0, mRigidBody->velocity().z});
}

// The flag is cleared before anything else, even on a dead car. If the other side is still held,
// steering passes straight to it, so rolling from one key to the other never straightens the car
// in between.
void PlayerVehicles::OnReleaseMoveLeft() {
    mIsMoveLeftPressed = false;
    if (mIsMoveRightPressed)
        OnPushMoveRight();
    else
        OnReleaseMove();
}

void PlayerVehicles::OnReleaseMoveRight() {
    mIsMoveRightPressed = false;
    if (mIsMoveLeftPressed)
        OnPushMoveLeft();
    else
        OnReleaseMove();
}

// Holding the brake swaps the engine sound for a single play of the brake clip and blocks new
// steering presses through mIsBreakPush; the speed limit is not touched here.
void PlayerVehicles::OnPushBreak() {
    if (!mIsControling || mIsDead) return;
    mIsBreakPush = true;
    if (mAudioSource && mAudioSource->mAudioSource) {
        mAudioSource->mAudioSource->setClip(mBreakClip);
        mAudioSource->mAudioSource->setLoop(false);
        mAudioSource->mAudioSource->play();
    }
}

// Clears the flag without asking about control or death, unlike the push, so a release that comes
// after a crash still ends the hold. Without a start-up clip the brake clip stays set on the
// source.
void PlayerVehicles::OnReleaseBreak() {
    mIsBreakPush = false;
    if (mAudioSource && mAudioSource->mAudioSource && mStartUpClip) {
        mAudioSource->mAudioSource->setClip(mStartUpClip);
        mAudioSource->mAudioSource->setLoop(true);
        mAudioSource->mAudioSource->play();
    }
}

void PlayerVehicles::ShowSpeedEffect(bool shown) {
    if (mParticleSpeed) mParticleSpeed->gameObject().setActive(shown);
}

void PlayerVehicles::PlayAt(const engine::ClipPtr& clip) const {
    if (clip && AudioManager::mInstance)
        AudioManager::mInstance->PlayAudio(clip, transform().position(), kClipLifetime);
}

// Slowdowns add up, since each call takes another 20 off the limit. Callers follow it with
// ResetMaxSpeed(), which is what ends the slowdown.
void PlayerVehicles::Decelerate() {
    mIsDeceleration = true;
    mMaxSpeed -= kSlowDownSpeed;
    ShowSpeedEffect(false);
}

void PlayerVehicles::ResetMaxSpeed(int mChangeSpeed) {
    startCoroutine(ResetSpeed(mChangeSpeed));
}

// Sets a fixed limit rather than undoing the change, so overlapping restores cannot drift. A first
// boost from 20 to 40 therefore ends at 28, not 20. Each hit starts its own wait, and an earlier
// hit's restore can cut short a later one.
engine::Coroutine PlayerVehicles::ResetSpeed(int mChangeSpeed) {
    co_await engine::WaitForSeconds{kRestoreDelay};
    const auto speed = static_cast<float>(mChangeSpeed);
    if (mIsAccelerate) {
        // With a boost and a slowdown both pending, this restore ends the slowdown and leaves the
        // boost flag for the next one. Ramming a heavier traffic car at 28 gives 48, then 28, and
        // starts two waits: the first clears mIsDeceleration, the second mIsAccelerate, both
        // leaving 28.
        if (mIsDeceleration) {
            mIsDeceleration = false;
            mMaxSpeed = speed;
            co_return;
        }
        mIsAccelerate = false;
        mMaxSpeed = speed;
        ShowSpeedEffect(false);
    }
    if (mIsDeceleration) {
        mIsDeceleration = false;
        mMaxSpeed = speed;
    }
}

void PlayerVehicles::onCollisionEnter(const engine::Collision& collision) {
    if (mIsDead || !collision.gameObject) return;
    const float angle = ContactAngle(collision);
    engine::GameObject& other = *collision.gameObject;
    if (other.compareTag("NormalCar")) {
        VehicleNormal* traffic = VehicleNormal::GetVehicleNormal(&other);
        // Boosts do not stack: while one is active, further traffic is neither paid for nor adds
        // speed. This has to come before HitVehicle() below, which wrecks the car and would make
        // it too late to see it as live.
        if (traffic && !traffic->mIsDead && !mIsAccelerate) {
            mIsAccelerate = true;
            CollisionRobberyMoney(other.transform(), kTrafficCoins, kTrafficMoney);
            mMaxSpeed += kBoostSpeed;
            ShowSpeedEffect(true);
            ResetMaxSpeed(kRestoreSpeed);
        }
    }
    if (other.compareTag("Police")) RamPolice(other);
    // Traffic and police are dealt with before this exit, so they pay even when the collision
    // carries no rigid body. Past this line collision.rigidBody is known to be set, which the
    // helpers below rely on.
    if (other.compareTag("BigThing") || !collision.rigidBody) return;
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    // Without the tuning nothing counts as small, so light objects go on to the vehicle handling
    // below.
    if (tuning && collision.rigidBody->mass() < tuning->mSmallThingWeight) {
        HitSmallThing(collision);
        return;
    }
    const bool side = IsSideContact(angle);
    // Scraping along another car neither slows the player nor wrecks the other car, though the
    // boost and pay above have already been given.
    if (side) return;
    // Only a strictly heavier body costs speed; one of equal mass does not.
    if (mRigidBody && collision.rigidBody->mass() > mRigidBody->mass()) {
        Decelerate();
        ResetMaxSpeed(kRestoreSpeed);
    }
    HitVehicle(collision, false);
}

// Dereferences the tuning and the rigid body unchecked: onCollisionEnter() has tested both by the
// time it calls this.
void PlayerVehicles::HitSmallThing(const engine::Collision& collision) {
    const HitEffectConfig& tuning = *HitEffectConfig::mInstance;
    PlayAt(mHitSmallThingClip);
    const engine::Vec3 contact = collision.contacts.empty()
                                     ? collision.rigidBody->transform().position()
                                     : collision.contacts.front().point;
    collision.rigidBody->addExplosionForce(
        tuning.mSmallThingFroce,
        contact + HitEffectConfig::RandomOffset(tuning.mSmallThingPoint1, tuning.mSmallThingPoint2),
        tuning.mSmallThingRadius, tuning.mSmallThingUpwardsModifier);
    auto* box = collision.rigidBody->gameObject().getComponent<HitBoxEffectTrigger>();
    // The flag on the box makes it pay once, however often it is hit; later hits still play the
    // sound and push it.
    if (box && !box->mIsAddMoney) {
        CollisionRobberyMoney(collision.gameObject->transform(), kBoxCoins, kBoxMoney);
        box->mIsAddMoney = true;
    }
}

// Traffic is wrecked once: a car already dead still gives the sound and the hit effect but is not
// pushed again. A body that is not traffic is simply pushed. Without the tuning there is no push,
// yet live traffic is still wrecked.
void PlayerVehicles::HitVehicle(const engine::Collision& collision, bool is_change_mass) {
    PlayAt(mHitVehicleClip);
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    const engine::Vec3 offset =
        tuning ? HitEffectConfig::RandomOffset(tuning->mVehiclePoint1, tuning->mVehiclePoint2)
               : engine::Vec3{};
    const engine::Vec3 contact =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBigThing(contact, 1);
    VehicleNormal* traffic = VehicleNormal::GetVehicleNormal(collision.gameObject);
    auto push = [&](engine::RigidBody& body) {
        if (tuning)
            body.addExplosionForce(tuning->mVehicleFroce, contact + offset, tuning->mVehicleRadius,
                                   tuning->mVehicleUpwardsModifier);
    };
    if (!traffic) {
        if (collision.rigidBody) push(*collision.rigidBody);
    } else if (!traffic->mIsDead) {
        if (traffic->mRigidBody) {
            // Constraints come off before the push, because a force along a frozen axis would be
            // lost.
            traffic->mRigidBody->setConstraints(engine::FreezeNone);
            push(*traffic->mRigidBody);
        }
        traffic->Wreck();
    }
    // Applies to dead traffic as well as live, after the push, so the new mass does not weaken
    // this hit. onCollisionEnter() passes false and leaves masses alone.
    if (is_change_mass && traffic && traffic->mRigidBody && mRigidBody)
        traffic->mRigidBody->setMass(mRigidBody->mass());
}

// Number goes to the coin effect and AmountOfMoney to the floating text and the result, so the two
// need not match: live traffic gives 30 and 500. The effect and the result are each skipped when
// absent, without stopping the other.
void PlayerVehicles::CollisionRobberyMoney(const engine::Transform& transform, int Number,
                                           int AmountOfMoney) {
    if (HitEffectManager::mInstance)
        HitEffectManager::mInstance->HitMoney(transform.position(), Number);
    engine::FloatingText::add(transform, "$" + engine::formatN0(AmountOfMoney),
                              engine::FloatingText::kDefaultStyle);
    if (GamingResult* result = Result()) result->RobberyMoney(static_cast<float>(AmountOfMoney));
}

// The positions are not unique: chase cars 0 and 2 with road-block car 0 give {0, 2, 0}, and
// nothing marks where the second pool begins.
std::vector<int> PlayerVehicles::CurrentPoliceCar() const {
    std::vector<int> positions;
    const PoliceManager* police = PoliceManager::mInstance;
    if (!police) return positions;
    for (std::size_t i = 0; i < police->mPoliceList.size(); ++i) {
        if (police->mPoliceList[i] && police->mPoliceList[i]->mIsInUse)
            positions.push_back(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < police->mPolice2List.size(); ++i) {
        if (police->mPolice2List[i] && police->mPolice2List[i]->mIsInUse)
            positions.push_back(static_cast<int>(i));
    }
    return positions;
}

// Every chase car in play that has spun out and not yet been paid for pays, whichever police
// car was touched. The positions of the road-block cars that follow the chase cars' in
// CurrentPoliceCar() are positions in the other pool, and are not read as chase cars.
void PlayerVehicles::RamPolice(const engine::GameObject& touched) {
    const PoliceManager* police = PoliceManager::mInstance;
    if (!police) return;
    for (const engine::Ref<VehiclePolice>& car : police->mPoliceList) {
        if (!car || !car->mIsInUse || !car->mIsOutofControl || car->mIsDead) continue;
        // Runs once per car paid for, so two spun-out cars cost 40 off the limit and start two
        // restores.
        Decelerate();
        ResetMaxSpeed(kRestoreSpeed);
        CollisionRobberyMoney(touched.transform(), kPoliceCoins, kPoliceMoney);
        if (GamingPanel* gaming = Gaming(); gaming && gaming->mNewAnimator)
            gaming->mNewAnimator->setTrigger("VideoShow");
        // Marks the car as paid, which the test at the top of the loop reads; without it every
        // later touch of a police car would pay again.
        car->mIsDead = true;
    }
}

// The guard lets a death happen once, and not at all to a car that nobody is driving. Setting
// mIsDead makes fixedUpdate() and lateUpdate() stop placing the car, which leaves the wreck to the
// throw and to physics.
void PlayerVehicles::IAmDead(engine::Vec3 hit_point) {
    if (!mIsControling || mIsDead) return;
    if (GamingPanel* gaming = Gaming(); gaming && gaming->mNewAnimator)
        gaming->mNewAnimator->setTrigger("SelfDie");
    Lean({0, 0, 0}, kUnleanSeconds);
    mIsDead = true;
    mNewMovement = {};
    mForwardSpeed = 0.0f;
    engine::Log::info(" -- IAmDead --");
    if (mRigidBody) mRigidBody->setConstraints(engine::FreezeNone);
    mIsControling = false;
    ThrowFromHit(mRigidBody.get(), hit_point);
    if (HitEffectManager::mInstance) {
        std::vector<engine::Transform*> points;
        for (const engine::Ref<engine::GameObject>& point : mFirePointList) {
            if (point) points.push_back(&point->transform());
        }
        HitEffectManager::mInstance->BurnTheCar(points, kBurningPoints);
    }
    for (const engine::Ref<engine::GameObject>& o : mDisableWhenDead) {
        if (o) o->setActive(false);
    }
    for (const engine::Ref<engine::GameObject>& o : mActiveWhenDead) {
        if (o) o->setActive(true);
    }
    if (PlayerCamera* camera = PlayerCamera::mInstance) {
        camera->Focus(kFocusSeconds);
        camera->mLookFact = 0;
        camera->mIsLookFixOnPath = false;
    }
    if (GamingResult* result = Result()) result->mIsGaming = false;
    PlayerDeath();
    PlayAt(mDeadClip);
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->SingleEvent("first_hit_dead");
    RaceRules::Vibrate();
}

void PlayerVehicles::PlayerDeath() {
    startCoroutine(WaitForDeadFinish());
}

// Polls once a frame until the body sleeps or 10 seconds pass, then waits 2 more, so a wreck that
// keeps rolling is arrested after about 12 seconds. Without a body the first wait is skipped.
engine::Coroutine PlayerVehicles::WaitForDeadFinish() {
    const double noted = engine::Time::time();
    while (mRigidBody && !mRigidBody->isSleeping() &&
           engine::Time::time() - noted <= kWreckRestLimit)
        co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{kArrestDelay};
    if (GamingPanel* gaming = Gaming()) gaming->UnderArrest();
}

void PlayerVehicles::FirstHitBigCar() {
    if (mFirstHitBigCarFire) mFirstHitBigCarFire->gameObject().setActive(true);
}

void PlayerVehicles::MakeReady() {
    // Must stop the waits first: a pending ResetSpeed() would change the fresh limit to 28, and a
    // pending WaitForDeadFinish() would arrest the car that has just been restored. mIsControling
    // is not set here, so a wrecked car stays undriven until something else turns it on.
    stopAllCoroutines();
    engine::Tweens::kill(kPushMoveTweenId);
    mIsDead = false;
    mIsAccelerate = false;
    mIsDeceleration = false;
    mIsBreakPush = false;
    mIsMoveLeftPressed = false;
    mIsMoveRightPressed = false;
    mMaxSpeed = mBuiltMaxSpeed;
    mNewMovement = {};
    mForwardSpeed = 0.0f;
    // Forgets the old step's advance; otherwise the next update would pull the restored car back
    // by it.
    mStepAdvance = 0.0f;
    ShowSpeedEffect(false);
    if (mModel) mModel->transform().setLocalEulerAngles({});
    transform().setRotation(engine::Quat::identity());
    if (mRigidBody) {
        mRigidBody->setConstraints(mBuiltConstraints);
        mRigidBody->setVelocity({});
        mRigidBody->setAngularVelocity({});
    }
    // Mirrors the two loops in IAmDead(), so an object added to either list is switched back here
    // without further code.
    for (const engine::Ref<engine::GameObject>& o : mDisableWhenDead) {
        if (o) o->setActive(true);
    }
    for (const engine::Ref<engine::GameObject>& o : mActiveWhenDead) {
        if (o) o->setActive(false);
    }
    // The wreck's fires burn on children of the fire points.
    for (const engine::Ref<engine::GameObject>& point : mFirePointList) {
        if (!point) continue;
        // Counts down from the last child so the remaining indexes stay valid even if a child
        // leaves the list as it is destroyed.
        for (std::size_t i = point->transform().childCount(); i-- > 0;)
            engine::destroy(&point->transform().child(i)->gameObject());
    }
}
