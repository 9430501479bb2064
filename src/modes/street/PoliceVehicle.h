// PoliceVehicle: what the street's pooled police cars share, chase and road-block alike. A car
// sits inactive in its dispatcher's pool until it is put in play; it drives along the street
// under its speed limit, leaves play when it falls 50 m behind the getaway car or below height
// -50, knocks light things and traffic aside, and explodes at most once per time in play.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
}

class AudioObject;
class PlayerVehicles;

class PoliceVehicle : public engine::Component {
  public:
    static constexpr float kFallenHeight = -50.0f;  // below this a car has left the street
    static constexpr float kLeftBehind = 50.0f;     // this far behind the getaway car

    engine::Ref<engine::RigidBody> mRigidBody;
    int mLevel = 1;  // police tier, 1 to 3
    float mMaxSpeed = 30.0f;
    float mCurrentMaxSpeed = 30.0f;  // the limit in force this frame
    float mForwardForce = 100000.0f;
    engine::Vec3 mCurentForce;  // x is the side ram
    engine::Vec2 mSideForce{2000, 7000};
    bool mIsOutofControl = false;
    bool mIsInUse = false;
    bool mIsDead = false;
    engine::Ref<AudioObject> mAudioSource;
    engine::ClipPtr mDeathClip;
    engine::ClipPtr mBreakClip;
    engine::ClipPtr mHitSmallThingClip;
    engine::ClipPtr mHitVehicleClip;

    // Puts the car in play: active, alive, driving, upright, its emitter at hand.
    void UsePoliceVehicle();
    void OutOfContorl();
    void IAmDead(engine::Vec3 hit_point);
    // Back in the pool: not in play, inactive. Its out-of-control and dead flags stay until
    // it is next put in play.
    void TakeOutOfPlay();

  protected:
    // Chase cars drive along the street (+1), road-block cars against it (-1).
    explicit PoliceVehicle(float heading) : mHeading(heading) {}

    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onDestroy() override;

    // The kind's own rules: its local rotation in play, what a contact with the getaway car
    // does (true: nothing more), what it does after driving each frame, and whether it logs and
    // sounds its hits.
    virtual engine::Vec3 PlayEulerAngles() const = 0;
    virtual void OnUse() {}
    virtual bool OnPlayerContact(const engine::Collision& collision, float angle,
                                 PlayerVehicles& player) = 0;
    virtual void AfterDrive(PlayerVehicles&) {}
    virtual bool ReportsHits() const = 0;

    void PlayOnce(const engine::ClipPtr& clip);
    static PlayerVehicles* GetawayCar();

  private:
    void HitTraffic(const engine::Collision& collision, engine::Vec3 contact);

    float mHeading;
};
