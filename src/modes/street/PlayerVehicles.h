// PlayerVehicles: the getaway car. It drives forward on its own at a speed limit that hits
// raise or lower for a few seconds, and slides sideways toward the steering target. Ramming
// live traffic boosts it and pays robbery money, small things are knocked away (boxes pay a
// little), touching police pays for every chase car that has spun out, and a car thrown above
// height 2 dies: it burns, is left to physics, and once the wreck rests the arrest sequence
// starts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class ParticleSystem;
class RigidBody;
class Transform;
class TrailRenderer;
}  // namespace engine

class AudioObject;

class PlayerVehicles : public engine::Component {
  public:
    static constexpr const char* kPushMoveTweenId = "PlayerVehiclesPushMove";
    static constexpr float kDeathHeight = 2.0f;
    // A car that has dropped through the street this far is lost as surely as one thrown up:
    // it is wrecked, so the arrest ends the attempt instead of a fall that never ends.
    static constexpr float kFallenHeight = -50.0f;
    static constexpr int kRestoreSpeed = 28;  // every restore goes back to this limit

    bool mIsControling = false;
    engine::Ref<engine::RigidBody> mRigidBody;
    engine::Ref<engine::GameObject> mModel;  // leans while steering
    float mMaxSpeed = 20.0f;
    float mForwardForce = 50000.0f;
    float mBreakForce = -50000.0f;
    engine::Vec3 mCurentForce;
    float mMaxSideSpeed = 10.0f;
    float mSideForce = 5000.0f;
    float mSideBreakForce = 5000.0f;
    std::vector<engine::Ref<engine::GameObject>> mFirePointList;
    bool mIsGameStart = false;  // traffic moves only while it is true
    bool mIsDeceleration = false;
    engine::Ref<engine::ParticleSystem> mParticleSpeed;  // shown while boosted
    bool mIsRight = false;
    float mSpeedX1 = 50.0f;  // sideways speed limit
    bool mIsBreakPush = false;
    bool mIsSidePush = false;
    bool mIsSideBreaking = false;
    bool mIsMoveLeftPressed = false;
    bool mIsMoveRightPressed = false;
    std::vector<engine::Ref<engine::GameObject>> mDisableWhenDead;
    std::vector<engine::Ref<engine::GameObject>> mActiveWhenDead;
    bool mIsDead = false;
    engine::Ref<AudioObject> mAudioSource;
    engine::ClipPtr mBreakClip;
    engine::ClipPtr mStartUpClip;
    engine::ClipPtr mDeadClip;
    engine::ClipPtr mSideClip;
    engine::ClipPtr mHitSmallThingClip;
    engine::ClipPtr mHitVehicleClip;
    engine::ClipPtr mHitBigThingClip;
    engine::Ref<engine::ParticleSystem> mFirstHitBigCarFire;
    int mHitBigCarTime = 0;
    // The slide target across the street (world x) where there is no steering strip, as in a
    // street without the in-race interface; the strip's own target otherwise.
    float mMoveDistance = 0.0f;

    void OnPushMoveLeft();
    void OnPushMoveRight();
    void OnReleaseMove();
    void OnReleaseMoveLeft();
    void OnReleaseMoveRight();
    void OnPushBreak();
    void OnReleaseBreak();

    void IAmDead(engine::Vec3 hit_point);
    void HitVehicle(const engine::Collision& collision, bool is_change_mass);
    void CollisionRobberyMoney(const engine::Transform& transform, int Number, int AmountOfMoney);
    // Positions of the police cars in play: the chase pool's, then the road-block pool's;
    // empty while the street has no dispatcher.
    std::vector<int> CurrentPoliceCar() const;
    void ResetMaxSpeed(int mChangeSpeed);
    void PlayerDeath();
    void FirstHitBigCar();
    bool IsAccelerate() const { return mIsAccelerate; }

    // Ready to drive again after a wreck: alive, upright, still, lean and speed as built, body
    // constraints and the objects hidden at the death restored. The start sequence calls it.
    void MakeReady();

    // The contact angle of a collision: the first contact's normal, flattened, against the
    // forward axis, 0 to 180 degrees; a side contact lies from 45 to 135.
    static float ContactAngle(const engine::Collision& collision);
    static bool IsSideContact(float angle);
    // A car killed by a big thing is blown off the road from near where it was hit (the hit
    // tuning's force, spread and lift); nothing without the tuning or a body.
    static void ThrowFromHit(engine::RigidBody* body, engine::Vec3 hitPoint);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onDestroy() override;

  private:
    engine::Coroutine ResetSpeed(int mChangeSpeed);
    engine::Coroutine WaitForDeadFinish();
    void TakeBackStepAdvance();
    float MoveTarget() const;
    void Decelerate();
    void Lean(engine::Vec3 euler, float seconds);
    void ShowSpeedEffect(bool shown);
    void PlayAt(const engine::ClipPtr& clip) const;
    void HitSmallThing(const engine::Collision& collision);
    void RamPolice(const engine::GameObject& touched);

    engine::Vec3 mNewMovement;
    // The forward speed the body carries into each physics step, and the advance the last step
    // made from it, still to be taken back.
    float mForwardSpeed = 0.0f;
    float mStepAdvance = 0.0f;
    bool mIsAccelerate = false;
    float mBuiltMaxSpeed = 20.0f;
    std::uint32_t mBuiltConstraints = 0;
};
