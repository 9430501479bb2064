// PathPlayer: every car of the path race (the player, the named opponents, police, big and
// small cars). While it races a car does not drive by physics: its root advances along the race
// path by a travelled distance and its body sits at a lateral offset across the road. Physics
// takes over only when it crashes. The car's kind is its object's tag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/paths/RacePath.h"

namespace engine {
class Canvas;
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class RacePathComponent;
class RigidBody;
class Text;
class Transform;
}  // namespace engine

class Cam_Follow;
class PathCarManager;
class PathCarTyreTail;
class PathPlayerWallTrigger;
class PathSelectPlayer;

class PathPlayer : public engine::Component {
  public:
    engine::Ref<engine::Canvas> mSelfCanvas;  // name plate: flag, name, rank
    engine::Ref<engine::Camera> mMainCamera;  // the race camera the player's car carries
    engine::Ref<Cam_Follow> mCameraFollow;    // the player's camera rig
    engine::Ref<engine::Image> mNationalFlagImage;
    engine::Ref<engine::Text> mCurrentRankingText;
    std::string mCarName;
    int mCarKillNumber = 0;
    float mCarGetScore = 0.0f;
    bool mIsPlayerDie = false;  // on the player's car: nothing moves or is generated
    engine::Ref<engine::RacePathComponent> mRacePath;
    engine::EndOfPathMode mEndOfPathMode = engine::EndOfPathMode::Loop;
    engine::Ref<PathCarManager> mPathCarManager;
    engine::Ref<PathCarTyreTail> mPathCarTyreTail;
    engine::Ref<engine::GameObject> mCarTransform;  // the body
    float mSpeed = 5.0f;                            // base speed, metres per second
    float mDistanceTravelled = 0.0f;
    std::size_t mPathSample = 0;  // where the last lookup of the path found the car
    float mStartPoint = 0.0f;
    engine::Vec2 mMoveLimitX{-1.6f, 1.6f};
    engine::Vec2 mFlyPoint{-1.5f, 1.5f};
    float mSpeedFact = 1.0f;
    float mCurrentSpeed = 5.0f;
    bool mIsOutofControl = false;
    bool mIsBehind = false;
    bool mIsDeath = false;
    engine::Ref<engine::RigidBody> mRigidbody;
    bool mIsPause = false;
    bool mIsFlying = false;
    bool mIsJumping = false;
    float mGravitySpeed = 100.0f;
    float mFlyRotSpeed = 30.0f;
    float mXOffset = 0.0f;
    float mStartOffset = 0.0f;
    int mLastRank = 0;
    engine::Ref<engine::Text> mThreeDName;
    engine::Ref<PathSelectPlayer> mPathSelectPlayer;
    std::vector<engine::Ref<engine::ParticleSystem>> mSpeedUpParticleSystems;
    float mPlayerFixedSpeed = 0.0f;
    engine::Ref<engine::GameObject> mSelfCrown;
    engine::Ref<engine::GameObject> mSlowDown;  // may be absent
    engine::Ref<engine::ParticleSystem> mOilFireBoom;
    engine::Ref<engine::ParticleSystem> mFlyParticleSystem;
    engine::Ref<PathPlayerWallTrigger> mPathPlayerWallTrigger;
    float mStartSpeed = 0.0f;
    float mJumpHeigh = 1.5f;
    float mJumpTime = 0.5f;
    float mJumpSide = 1.0f;
    bool mIsFlyTimeUp = false;

    void UpdateStartPositon();
    void IAmDead();
    void DestorySelf();
    void FlyCountTime();
    void StartFly();
    void ResetAIPlayerCar();
    void SpeedUpImmed(float speed_fact, float time);
    void FixedPlayer();
    void AlterCameraPosition(float mCameraX, float mCameraZ, float Time);

    // The player's car (entry 0 of the manager's list), if there is one.
    PathPlayer* PlayerCar() const;

  protected:
    void start() override;
    void update() override;
};
