// PathPlayer: a path car's movement along the race path, its launch into a flight, its crash
// and its way back into the race, and the speed factor changes of boosts and slow-downs.
#include "modes/path/PathPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathRaceRules.h"
#include "race/Cam_Follow.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"
#include "ui/PathPlayerFail.h"

namespace {
using engine::Vec3;

// Cars stop short of the end of the path by this much per rank place, metres.
constexpr float kStopSpacingPerRank = 1.2f;
// Opponents and police further behind the player than this are brought up to it, metres.
constexpr float kCatchUpGap = 50.0f;
constexpr float kCatchUpBehindMin = 5.0f;
constexpr float kCatchUpBehindMax = 25.0f;
// Big and small cars this far from the player, or this close to the end, are removed, metres.
constexpr float kCullRange = 200.0f;
constexpr float kCullBeforeEnd = 80.0f;
// An opponent less than this far ahead of the player chases the player's speed plus a margin.
constexpr float kChaseAhead = 3.0f;
constexpr float kChaseMargin = 3.0f;  // metres per second
constexpr float kChaseBlend = 0.1f;
// Seconds the speed takes to return to the cruise speed.
constexpr float kSpeedReturnSeconds = 3.0f;
// Opponents are held inside the road: past the outer edge they are put back onto it.
constexpr float kLaneEdge = 1.55f;
constexpr float kLaneBack = 1.5f;
// A crashed car comes back this far behind the player, at a random lane within the road.
constexpr float kResetBehindMin = 30.0f;
constexpr float kResetBehindMax = 60.0f;
constexpr float kResetLane = 1.5f;
constexpr float kFlyTimeUpSeconds = 0.5f;
constexpr float kDestroySeconds = 3.0f;
constexpr float kResetSeconds = 5.0f;
constexpr float kFailScreenSeconds = 3.0f;
constexpr int kBoostEffects = 2;  // the boost shows the first two of the car's effects
// Nothing catches a car this far under the underside of the level's lowest ground, metres.
constexpr float kBelowWorldMargin = 20.0f;

// The body's pose upright on the path, and its pose for a launch.
constexpr Vec3 kBodyRacingEuler{0, 0, 90};
constexpr Vec3 kBodyLaunchEuler{0, 30, 90};

PathCarManager* ManagerOf(const PathPlayer& car) {
    return car.mPathCarManager ? car.mPathCarManager.get() : PathCarManager::mInstance;
}

// A view, so the tag's length is known where the literal is written.
bool IsKind(const PathPlayer& car, std::string_view tag) {
    return car.gameObject().compareTag(tag);
}

// The kinds a racing car's frame tells apart, read from its tag once a frame: each of the
// frame's steps depends on it.
enum class Kind { NormalCar, Police, BigThing, SmallThing, Other };

Kind KindOf(const PathPlayer& car) {
    const std::string& tag = car.gameObject().tag();
    if (tag == "NormalCar") return Kind::NormalCar;
    if (tag == "Police") return Kind::Police;
    if (tag == "BigThing") return Kind::BigThing;
    if (tag == "SmallThing") return Kind::SmallThing;
    return Kind::Other;
}

// Length of the level's path, which every car's staggered stop measures against.
float LevelLength(const PathPlayer& car) {
    const PathLevelInit* level = PathLevelInit::mInstance;
    if (level && level->mRacePath) return level->mRacePath->length();
    return car.mRacePath ? car.mRacePath->length() : 0.0f;
}

void ShowBoost(PathPlayer& car, bool shown) {
    const std::size_t count =
        std::min<std::size_t>(kBoostEffects, car.mSpeedUpParticleSystems.size());
    for (std::size_t i = 0; i < count; ++i)
        PathRace::Show(car.mSpeedUpParticleSystems[i], shown);
}

void HideSpeedEffects(PathPlayer& car) {
    for (const auto& effect : car.mSpeedUpParticleSystems)
        PathRace::Show(effect, false);
    PathRace::Show(car.mSlowDown, false);
}

void SetTyreTrailsFlying(PathPlayer& car, bool flying) {
    if (car.mPathCarTyreTail) car.mPathCarTyreTail->mIsCarFly = flying;
}

void GiveCanvasTheRaceCamera(PathPlayer& car, const PathPlayer& player) {
    if (!car.mSelfCanvas || car.mSelfCanvas->worldCamera) return;
    car.mSelfCanvas->worldCamera = player.mMainCamera;
}

// Opponents behind or just ahead of the player chase its speed plus a margin; every other car
// eases back to its cruise speed. The speed return restarts each frame as a fresh three-second
// ease, so a frame moves the speed by the first step of that ease; computing the step here saves
// starting a tween per car per frame.
void UpdateSpeed(PathPlayer& car, Kind kind, const PathPlayer& player) {
    if (kind == Kind::NormalCar &&
        car.mDistanceTravelled < player.mDistanceTravelled + kChaseAhead) {
        car.mSpeed = engine::lerp(car.mSpeed, player.mSpeed + kChaseMargin, kChaseBlend);
        return;
    }
    const float share = engine::evaluateEase(
        engine::kDefaultEase, engine::clamp01(engine::Time::deltaTime() / kSpeedReturnSeconds));
    car.mSpeed += (car.mPlayerFixedSpeed - car.mSpeed) * share;
}

// Generated and placed traffic that the player has left far behind, or that nears the end of
// the path, goes away at the end of the frame.
void CullOutOfRange(PathPlayer& car, Kind kind, const PathPlayer& player) {
    if (kind != Kind::BigThing && kind != Kind::SmallThing) return;
    const float d = car.mDistanceTravelled;
    const bool far = std::fabs(d - player.mDistanceTravelled) > kCullRange;
    const bool nearEnd = car.mRacePath && d > car.mRacePath->length() - kCullBeforeEnd;
    if (far || nearEnd) engine::destroy(&car.gameObject());
}

void CatchUp(PathPlayer& car, Kind kind, const PathPlayer& player) {
    if (kind != Kind::NormalCar && kind != Kind::Police) return;
    if (player.mDistanceTravelled - car.mDistanceTravelled <= kCatchUpGap || player.mIsFlying)
        return;
    car.mDistanceTravelled =
        player.mDistanceTravelled - engine::Random::range(kCatchUpBehindMin, kCatchUpBehindMax);
}

void KeepOnRoad(PathPlayer& car, Kind kind) {
    if (kind != Kind::NormalCar || !car.mCarTransform) return;
    engine::Transform& body = car.mCarTransform->transform();
    Vec3 p = body.localPosition();
    if (p.y > kLaneEdge) p.y = kLaneBack;
    if (p.y < -kLaneEdge) p.y = -kLaneBack;
    body.setLocalPosition(p);
}

// In flight the car keeps its heading on the level and falls.
void Fly(PathPlayer& car, float dt) {
    engine::Transform& root = car.transform();
    const Vec3 f = root.forward().normalized();
    Vec3 p = root.position() + Vec3{f.x, 0, f.z} * (car.mCurrentSpeed * dt);
    p.y -= car.mGravitySpeed * dt;
    root.setPosition(p);
}

// Only a car in flight leaves its path; one that missed every landing surface and the ground
// (off the ground's edge, or through it between two physics steps) would fall for ever, and
// the race would wait on it.
bool BelowTheWorld(const PathPlayer& car) {
    const PathLevelInit* level = PathLevelInit::mInstance;
    return level && car.transform().position().y < level->mLowestGround - kBelowWorldMargin;
}

// Level paths are open: a car past either end (the leader's last step over the end, a crashed
// car put back behind the player near the start) stays at that end instead of wrapping round
// to the other.
void PlaceOnPath(PathPlayer& car, const engine::RacePathComponent& path) {
    engine::EndOfPathMode mode = car.mEndOfPathMode;
    if (mode == engine::EndOfPathMode::Loop && !path.path().closed())
        mode = engine::EndOfPathMode::Stop;
    const engine::RacePath::Pose pose =
        path.poseAtDistance(car.mDistanceTravelled, mode, car.mPathSample);
    car.transform().setPositionAndRotation(pose.position, pose.rotation);
}
}  // namespace

PathPlayer* PathPlayer::PlayerCar() const {
    const PathCarManager* manager = ManagerOf(*this);
    if (!manager || manager->mPathPlayerList.empty()) return nullptr;
    return manager->mPathPlayerList.front().get();
}

void PathPlayer::start() {
    mStartPoint = mDistanceTravelled;
    mPlayerFixedSpeed = mSpeed;
    mStartSpeed = mSpeed;
    mStartOffset = mXOffset;
    // A car made before any level has loaded keeps the path it was given, if any.
    if (const PathCarManager* manager = ManagerOf(*this); manager && manager->mNewPath)
        mRacePath = manager->mNewPath;
    if (mCarTransform) mCarTransform->transform().setLocalPosition({0, mXOffset, 0});
}

void PathPlayer::UpdateStartPositon() {
    const PathLevelInit* level = PathLevelInit::mInstance;
    if (level && level->mRacePath) PlaceOnPath(*this, *level->mRacePath);
}

void PathPlayer::update() {
    if (!PathRace::IsGameStart()) return;
    PathPlayer* player = PlayerCar();
    if (!player || player->mIsPlayerDie) return;
    if (mDistanceTravelled > LevelLength(*this) - kStopSpacingPerRank * mLastRank) return;
    GiveCanvasTheRaceCamera(*this, *player);
    if (mIsOutofControl || mIsPause) return;

    const Kind kind = KindOf(*this);
    KeepOnRoad(*this, kind);
    CullOutOfRange(*this, kind, *player);
    CatchUp(*this, kind, *player);
    UpdateSpeed(*this, kind, *player);
    if (mIsBehind) {
        mSpeed = mPlayerFixedSpeed;
        mIsBehind = false;
    }
    mCurrentSpeed = mSpeed * mSpeedFact;

    const float dt = engine::Time::deltaTime();
    if (mIsFlying) {
        Fly(*this, dt);
        if (BelowTheWorld(*this)) {
            mIsFlying = false;  // over: a car put back into the race runs on its path again
            IAmDead();
        }
    } else if (!mIsJumping && mRacePath) {
        mDistanceTravelled += mCurrentSpeed * dt;
        PlaceOnPath(*this, *mRacePath);
    }
}

void PathPlayer::IAmDead() {
    PathRace::Show(mOilFireBoom, true);
    mIsOutofControl = true;
    if (IsKind(*this, "BigThing") || IsKind(*this, "Police")) {
        invoke("DestorySelf", kDestroySeconds, [this] { DestorySelf(); });
        return;
    }
    if (!IsKind(*this, "Player") || mIsDeath) {
        invoke("ResetAIPlayerCar", kResetSeconds, [this] { ResetAIPlayerCar(); });
        return;
    }
    RaceRules::Vibrate();
    engine::Tweens::killAll();
    PathRace::Show(mFlyParticleSystem, false);
    PathRace::SetGameStart(false);
    mIsDeath = true;
    SetTyreTrailsFlying(*this, false);
    invoke("FixedPlayer", kFailScreenSeconds, [this] { FixedPlayer(); });
}

void PathPlayer::DestorySelf() {
    engine::destroy(&gameObject());
}

void PathPlayer::FlyCountTime() {
    mIsFlyTimeUp = true;
}

void PathPlayer::StartFly() {
    if (!mCarTransform) return;  // nothing to throw into the air
    mIsFlyTimeUp = false;
    invoke("FlyCountTime", kFlyTimeUpSeconds, [this] { FlyCountTime(); });
    SetTyreTrailsFlying(*this, true);
    AlterCameraPosition(8, 12, 3);
    mIsJumping = true;

    engine::Transform& root = transform();
    engine::Transform& body = mCarTransform->transform();
    body.setLocalEulerAngles(kBodyLaunchEuler);
    const Vec3 b = body.position();
    const Vec3 f = root.forward().normalized();
    const Vec3 side = (b - root.position()).normalized();
    const Vec3 target =
        b + f * (mCurrentSpeed * mJumpTime) + Vec3{0, mJumpHeigh, 0} + side * mJumpSide;
    root.setPosition(b);
    body.setLocalPosition(Vec3::zero());

    engine::tweenRotation(root, Vec3{0, root.eulerAngles().y, -90}, mJumpTime);
    engine::tweenPosition(root, target, mJumpTime).onComplete([this] {
        mIsFlying = true;
        mIsJumping = false;
    });
    PathRace::Show(mFlyParticleSystem, true);
}

void PathPlayer::ResetAIPlayerCar() {
    const float lane = engine::Random::range(-kResetLane, kResetLane);
    PathRace::Show(mOilFireBoom, false);
    mIsDeath = false;
    mIsOutofControl = false;
    if (mRigidbody) {
        mRigidbody->setKinematic(false);
        mRigidbody->setConstraints(engine::FreezeAll);
    }
    if (const PathPlayer* player = PlayerCar())
        mDistanceTravelled =
            player->mDistanceTravelled - engine::Random::range(kResetBehindMin, kResetBehindMax);
    if (mCarTransform) {
        mCarTransform->transform().setLocalEulerAngles(kBodyRacingEuler);
        mCarTransform->transform().setLocalPosition({0, lane, 0});
    }
}

void PathPlayer::SpeedUpImmed(float speed_fact, float time) {
    mSpeedFact = speed_fact;
    const bool boosted = speed_fact > 1.0f;
    PathRace::Show(mSlowDown, !boosted);
    ShowBoost(*this, boosted);

    const std::string id = "SpeedUpImmed_" + mCarName;
    engine::Tweens::kill(id);
    engine::sequence(*this)
        .setId(id)
        .appendInterval(time)
        .appendCallback([this] {
            HideSpeedEffects(*this);
            if (IsKind(*this, "Player")) AlterCameraPosition(5.5f, 7.5f, 3);
        })
        .append(
            engine::tweenFloat(*this, speed_fact, 1.0f, 1.0f, [this](float v) { mSpeedFact = v; }));
}

void PathPlayer::FixedPlayer() {
    GamingPanel* panel = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    if (panel && panel->mPathPlayerFail) panel->mPathPlayerFail->PlayerHaveFaid();
}

void PathPlayer::AlterCameraPosition(float mCameraX, float mCameraZ, float Time) {
    const PathPlayer* player = PlayerCar();
    if (!player || !player->mCameraFollow) return;
    Cam_Follow& rig = *player->mCameraFollow;
    rig.mCameraLocalPosX = mCameraX;
    rig.mCameraLocalPosZ = mCameraZ;
    rig.mCameraMoveTime = Time;
}
