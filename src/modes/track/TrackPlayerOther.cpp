// An opponent of the track race: its speed, the look-ahead and lane change, the speed changes,
// the knock-out and the way back near the player.
#include "modes/track/TrackPlayerOther.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackRotationDetector.h"

namespace {
constexpr const char* kRebornCall = "Reborn";
constexpr int kSpeedUpChancePercent = 10;  // per frame
constexpr float kRandomSpeedUpFactor = 1.3f;
constexpr float kRandomSpeedUpSeconds = 5.0f;
constexpr float kBlockedSlowFactor = 0.7f;
constexpr float kBlockedSlowSeconds = 3.0f;
constexpr float kRebornSpeedFactor = 1.5f;  // of the player's base speed
constexpr float kRebornSeconds = 5.0f;
constexpr int kRebornBehindWaypoints = 1;  // of the player's path
constexpr float kLaneRayHeight = 0.1f;
constexpr float kLastLaneSlack = 0.1f;  // the band's far edge counts as a lane
}  // namespace

void TrackPlayerOther::GameStart() {
    mCurrentSpeed = mSpeed * mSpeedFact;
    if (mTrackPath) {
        mTrackPath->setSpeed(mCurrentSpeed);
        mTrackPath->startMove();
    }
    if (mTrackRotationDetector) mTrackRotationDetector->setEnabled(true);
}

void TrackPlayerOther::update() {
    if (!TrackRace::IsGameStart()) return;
    if (engine::Time::time() >= mSpeedChangeUntil) mCurrentSpeed = mSpeed * mSpeedFact;
    if (mTrackPath) mTrackPath->setSpeed(mCurrentSpeed);
    // A car already changing lanes, or waiting to look again, does not look ahead: it would pick
    // nothing. A wreck changes no lane.
    const bool blocked =
        !mIsPickingPath &&
        ((mLeftCheckPoint && ObstacleAhead(mLeftCheckPoint->transform().position())) ||
         (mRightCheckPoint && ObstacleAhead(mRightCheckPoint->transform().position())));
    if (blocked && !IsKnockedOut()) PickAPath();
    if (engine::Random::range(0, 100) >= 100 - kSpeedUpChancePercent)
        SpeedUp(mSpeed * kRandomSpeedUpFactor, kRandomSpeedUpSeconds);
}

bool TrackPlayerOther::ObstacleAhead(engine::Vec3 origin) const {
    return engine::PhysicsWorld::current()
        .raycast(origin, transform().forward(), kRayLength, mLayerMask)
        .has_value();
}

void TrackPlayerOther::PickAPath() {
    if (mIsPickingPath) return;
    mIsPickingPath = true;
    const engine::Vec2 band = mTrackPlayer ? mTrackPlayer->mMoveLimitX : mMoveLimitX;
    const float step = (band.y - band.x) / static_cast<float>(kLanes);
    std::vector<float> free;
    const engine::Vec3 here = transform().position();
    // Counted in whole steps, so rounding never adds or drops a lane; a band of no width has
    // one lane.
    for (int i = 0; i <= kLanes; ++i) {
        const float x = band.x + step * static_cast<float>(i);
        if (!(x < band.y + kLastLaneSlack)) break;
        if (!ObstacleAhead(here + engine::Vec3{x, kLaneRayHeight, 0.0f})) free.push_back(x);
        if (step <= 0.0f) break;
    }
    if (free.empty() || !mRigidbody) {
        // Blocked across the band: slow down behind it, and look again once the slow-down is
        // over.
        SpeedUp(mSpeed * kBlockedSlowFactor, kBlockedSlowSeconds);
        invoke("PickAPathAgain", 2 * kSpeedRampSeconds + kBlockedSlowSeconds,
               [this] { mIsPickingPath = false; });
        return;
    }
    const float lane =
        free[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
    engine::Transform& body = mRigidbody->transform();
    const float seconds =
        mSpeedX > 0.0f ? std::fabs(body.localPosition().x - lane) / mSpeedX : 0.0f;
    engine::tweenLocalPosition(body, engine::Axis::X, lane, seconds)
        .setId(LaneChangeId())
        .onComplete([this] { mIsPickingPath = false; });
}

std::string TrackPlayerOther::LaneChangeId() const {
    return "TrackPlayerOther_PickAPath_" + mCarName;
}

void TrackPlayerOther::SpeedUp(float speed, float time) {
    const float c0 = mCurrentSpeed;
    const int generation = mSpeedGeneration;
    auto set = [this, generation](float v) {
        if (generation == mSpeedGeneration) mCurrentSpeed = v;
    };
    mSpeedChangeUntil =
        std::max(mSpeedChangeUntil, engine::Time::time() + 2 * kSpeedRampSeconds + time);
    // The way there, and the way back waiting out the ramp and the hold: the random speed-ups
    // overlap by the hundred, and a waiting tween costs a tenth of a sequence's frame.
    engine::tweenFloat(*this, c0, speed, kSpeedRampSeconds, set);
    engine::tweenFloat(*this, c0, mSpeed, kSpeedRampSeconds, set)
        .setDelay(kSpeedRampSeconds + time);
}

// A knocked-out car changes no lane: the change under way ends, and it may pick again once back.
void TrackPlayerOther::IAmDead() {
    engine::Tweens::kill(LaneChangeId());
    mIsPickingPath = false;
    invoke(kRebornCall, engine::Random::range(kRebornMinSeconds, kRebornMaxSeconds),
           [this] { Reborn(); });
    if (mTrackRotationDetector) mTrackRotationDetector->setEnabled(false);
}

bool TrackPlayerOther::IsKnockedOut() const {
    return isInvoking(kRebornCall);
}

// Once the race is over (the finish, a reset) the car is put right where it stands and stays
// there: a car the player knocked out just before the line does not drive on past it.
void TrackPlayerOther::Reborn() {
    const bool racing = TrackRace::IsGameStart();
    if (racing && mTrackPath && mTrackPlayer && mTrackPlayer->mTrackPath) {
        const int p = mTrackPlayer->mTrackPath->currentWaypoint();
        // Near the start of the player's path the index falls below the first waypoint; past
        // the end of this one it would run off it: both stop at the path's ends.
        const int index = mTrackPlayer->mWaypointRatio * (p - kRebornBehindWaypoints);
        mTrackPath->goToWaypoint(mTrackPath->nearestWaypoint(index));
    }
    if (racing && mTrackPlayer) SpeedUp(mTrackPlayer->mSpeed * kRebornSpeedFactor, kRebornSeconds);
    RestoreBody();
    if (mRigidbody)
        mRigidbody->transform().setLocalPosition(
            {engine::Random::range(mMoveLimitX.x, mMoveLimitX.y), 0.0f, 0.0f});
    if (mTrackRotationDetector) mTrackRotationDetector->setEnabled(true);
}

void TrackPlayerOther::RestoreBody() {
    engine::RigidBody* body = mRigidbody.get();
    if (!body) return;
    TrackRace::Hold(*body);
    body->setVelocity(engine::Vec3::zero());
    body->transform().setLocalPosition(engine::Vec3::zero());
    body->transform().setLocalRotation(engine::Quat::identity());
}

void TrackPlayerOther::ResetForRace() {
    cancelInvoke();
    ++mSpeedGeneration;
    mSpeedChangeUntil = 0.0;
    mIsPickingPath = false;
    mOtherCarKillNumber = 0;
    engine::Tweens::kill(LaneChangeId());
    RestoreBody();
    mCurrentSpeed = mSpeed * mSpeedFact;
    if (mTrackRotationDetector) mTrackRotationDetector->setEnabled(true);
}
