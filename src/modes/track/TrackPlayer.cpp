// The player's car of the track race: its speed along the path, the sideways glide and the
// speed-up.
#include "modes/track/TrackPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "modes/track/TrackRaceRules.h"

void TrackPlayer::GameStart() {
    if (!mTrackPath) return;
    mTrackPath->setSpeed(mSpeed * mSpeedFact);
    mTrackPath->startMove();
}

void TrackPlayer::update() {
    if (mTrackPath) mTrackPath->setSpeed(mSpeed * mSpeedFact);
}

void TrackPlayer::lateUpdate() {
    if (!TrackRace::IsGameStart() || !mRigidbody) return;
    const float step = mSpeedX * engine::Time::deltaTime();
    const float a = mRigidbody->transform().localPosition().x;
    float x = 0.0f;
    if (a > mMoveTargetX) {
        x = a - step > mMoveTargetX ? a - step : mMoveTargetX;
    } else {
        x = a + step < mMoveTargetX ? a + step : mMoveTargetX;
    }
    toX = x;
    mRigidbody->transform().setLocalPosition({x, 0.0f, 0.0f});
}

// The way back starts from the factor of the call, not from how_fast: a boost taken after a
// slow-down ends with a drop to the slowed factor and a rise from there.
void TrackPlayer::SpeedUp(float how_fast, float how_long) {
    const float f0 = mSpeedFact;
    auto set = [this](float v) { mSpeedFact = v; };
    engine::Tweens::kill(kSpeedUpId);
    engine::sequence(*this)
        .setId(kSpeedUpId)
        .append(engine::tweenFloat(*this, f0, how_fast, kSpeedRampSeconds, set))
        .appendInterval(how_long)
        .append(engine::tweenFloat(*this, f0, 1.0f, kSpeedRampSeconds, set));
}

void TrackPlayer::ResetForRace() {
    engine::Tweens::kill(kSpeedUpId);
    mSpeedFact = 1.0f;
    mPlayerKillNumber = 0;
    mMoveTargetX = 0.0f;
    toX = 0.0f;
    if (mRigidbody) mRigidbody->transform().setLocalPosition(engine::Vec3::zero());
}
