// The bank start: holding the car, the break-out and the hand-over, and the first-play flag.
#include "modes/street/StreeBlockStart.h"

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBankCar.h"
#include "modes/street/StreeManager.h"
#include "ui/PlayerManager.h"

namespace {
// Until the start animation hands it over, the getaway car is held at the bank's break-out point.
// start and ResetBlock place the parked police set, StartGame fires the animation, and its events
// return through onAnimationEvent: OnBreakOut throws the police cars, OnAnimationFinish gives the
// player the car. The shared state is mIsControlPlayer: while it is set update pins the car, and
// once it is cleared update waits to hide the start.
constexpr float kClipLifetime = 3.0f;
constexpr int kBlocksBeforeHiding = 2;  // the bank's start hides once more blocks are alive

PlayerVehicles* Car() {
    return StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
}
}  // namespace

void StreeBlockStart::start() {
    // The set has to exist before its bodies can be read; the poses recorded here are the ones
    // ResetBlock restores.
    PlacePoliceSet();
    for (engine::RigidBody* body : PoliceBodies()) {
        // An unset body still takes a slot, so one index means the same car in both pose lists and
        // in PoliceBodies.
        mPoliceCarPos.push_back(body ? body->transform().position() : engine::Vec3{});
        mPoliceCarAngle.push_back(body ? body->transform().eulerAngles() : engine::Vec3{});
    }
    JudgeFirstPlay();
}

void StreeBlockStart::PlacePoliceSet() {
    if (!mStreeBankCar) return;
    engine::GameObject* set = mStreeBankCar.instantiate(&transform());
    // Without a finish point the set stays where it was instantiated.
    if (mFinishPoint)
        set->transform().setPositionAndRotation(mFinishPoint->transform().position(),
                                                mFinishPoint->transform().rotation());
    mStartBankStreet = set;
    // The set's own cars are the ones the break-out throws and the freeze volume holds.
    auto* parked = set->getComponent<StreeBankCar>();
    mPoliceCar = parked ? parked->mPoliceCar : std::vector<engine::Ref<engine::RigidBody>>{};
}

// Reads the set now standing, so after a reset it gives the new cars. Entries can be null and are
// kept to hold the indices in line with the recorded poses; callers must check each one.
std::vector<engine::RigidBody*> StreeBlockStart::PoliceBodies() const {
    std::vector<engine::RigidBody*> bodies;
    const auto* parked =
        mStartBankStreet ? mStartBankStreet->getComponent<StreeBankCar>() : nullptr;
    if (!parked) return bodies;
    for (const engine::Ref<engine::RigidBody>& body : parked->mPoliceCar)
        bodies.push_back(body.get());
    return bodies;
}

void StreeBlockStart::ResetBlock() {
    mIsControlPlayer = true;
    // The old set goes and the new one is placed before PoliceBodies is called below, so the poses
    // are applied to the new cars.
    if (mStartBankStreet) engine::destroy(mStartBankStreet.get());
    mStartBankStreet = nullptr;
    PlacePoliceSet();
    if (PlayerManager::mInstance) PlayerManager::mInstance->SetupVehicle();
    // Fetched only after SetupVehicle, which may have replaced the car; a pointer taken earlier
    // could be stale.
    PlayerVehicles* car = Car();
    PlayerCamera* camera = PlayerCamera::mInstance;
    if (car) {
        // A wrecked car that the garage did not replace drives again all the same.
        car->MakeReady();
        car->mIsControling = false;
    }
    // Stops the camera's position updates before it is placed at the start's own camera point;
    // OnAnimationFinish turns them on again.
    if (camera) camera->mIsUpdatePosition = false;
    if (car && mBreakOutPoint) {
        car->transform().setPosition(mBreakOutPoint->transform().position());
        // Brings the car's stored x into step with the place it was just moved to.
        car->mMoveDistance = mBreakOutPoint->transform().position().x;
    }
    if (camera && mCameraPoint) {
        camera->transform().setPositionAndRotation(mCameraPoint->transform().position(),
                                                   mCameraPoint->transform().rotation());
        camera->mIsFixOnPath = false;
        camera->mIsLookFixOnPath = false;
    }
    gameObject().setActive(true);
    if (mAnimator) mAnimator->setTrigger("Reset");
    const std::vector<engine::RigidBody*> bodies = PoliceBodies();
    // Bounded by both lists, since the poses were recorded from the first set and the bodies
    // belong to the current one.
    for (std::size_t i = 0; i < bodies.size() && i < mPoliceCarPos.size(); ++i) {
        if (!bodies[i]) continue;
        bodies[i]->transform().setPosition(mPoliceCarPos[i]);
        if (i < mPoliceCarAngle.size()) bodies[i]->transform().setEulerAngles(mPoliceCarAngle[i]);
        bodies[i]->setVelocity({});
    }
}

void StreeBlockStart::StartGame() {
    // Read again here because the saved value may have changed since start.
    JudgeFirstPlay();
    PlayerCamera* camera = PlayerCamera::mInstance;
    if (PlayerVehicles* car = Car()) car->mIsControling = false;
    if (camera) camera->mIsUpdatePosition = false;
    mIsControlPlayer = true;
    if (StreeManager::mInstance) StreeManager::mInstance->mBlockTotalNum = 1;
    if (camera) camera->mIsFixOnPath = false;
    if (mAnimator) mAnimator->setTrigger("StartGame");
}

// Without a DataManager the flag keeps its last value. StreeBlockEnterTrigger reads it and sends
// no chase police while it is 0.
void StreeBlockStart::JudgeFirstPlay() {
    if (DataManager::mInstance)
        mIsFirstPlay = DataManager::mInstance->GetAccountInt("Account.BlockType");
}

// The names must match the animation's events exactly; other names are ignored.
void StreeBlockStart::onAnimationEvent(std::string_view name) {
    if (name == "OnBreakOut")
        OnBreakOut();
    else if (name == "OnAnimationFinish")
        OnAnimationFinish();
}

void StreeBlockStart::OnBreakOut() {
    for (const engine::Ref<engine::ParticleSystem>& particle : mBreakOutParticle) {
        if (particle) particle->play();
    }
    // The sound is placed at the first particle system, so with none there it is not played.
    if (mBreakClip && AudioManager::mInstance && !mBreakOutParticle.empty() &&
        mBreakOutParticle.front())
        AudioManager::mInstance->PlayAudio(
            mBreakClip, mBreakOutParticle.front()->transform().position(), kClipLifetime);
    if (PlayerVehicles* car = Car()) car->OnReleaseBreak();
    // The point is the centre of the blast; without it the car is still released but the police
    // cars stay put.
    if (!mBreakOutPoint) return;
    const engine::Vec3 centre = mBreakOutPoint->transform().position();
    for (engine::RigidBody* body : PoliceBodies())
        if (body)
            body->addExplosionForce(kBreakOutForce, centre, kBreakOutRadius,
                                    kBreakOutUpwardsModifier);
}

void StreeBlockStart::OnAnimationFinish() {
    if (PlayerVehicles* car = Car()) {
        car->mIsControling = true;
        // Traffic drives from the moment the player does.
        car->mIsGameStart = true;
    }
    if (PlayerCamera* camera = PlayerCamera::mInstance) {
        camera->mFollowFact = 0;
        camera->mIsUpdatePosition = true;
    }
    // Ends the pinning; left set, update would put the car back on the break-out point each frame.
    mIsControlPlayer = false;
}

void StreeBlockStart::update() {
    PlayerVehicles* car = Car();
    if (mIsControlPlayer) {
        if (car && mBreakOutPoint) {
            car->transform().setPositionAndRotation(mBreakOutPoint->transform().position(),
                                                    mBreakOutPoint->transform().rotation());
            // Held in the air just clear of the floor, it would gather the speed of a fall
            // for as long as the home screen stays up, and go through the road when let go.
            if (car->mRigidBody) car->mRigidBody->setVelocity({});
        }
        return;
    }
    // Reached only after the hand-over. With 2 blocks alive the start stays visible, with 3 it
    // hides, and ResetBlock makes it active again.
    if (StreeManager::mInstance &&
        static_cast<int>(StreeManager::mInstance->mBlockList.size()) > kBlocksBeforeHiding)
        gameObject().setActive(false);
}
