// Cam_Follow: the race camera rig's showroom pose, its ease to the chase pose and its pull in
// front of cars in the way.
#include "race/Cam_Follow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "race/CurrentRace.h"

namespace {
constexpr engine::Vec3 kChaseEuler{0, Cam_Follow::kChasePitchDegrees, 90};
constexpr float kDefaultPosX = 4.0f;
constexpr float kDefaultPosZ = 6.0f;

// The share of the segment from a to b (in the box's frame) before it enters the box, or
// nothing when it misses it or starts inside it.
std::optional<float> Entry(engine::Vec3 a, engine::Vec3 b, engine::Vec3 low, engine::Vec3 high) {
    float enter = 0.0f;
    float leave = 1.0f;
    const float froms[] = {a.x, a.y, a.z};
    const float steps[] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float lows[] = {low.x, low.y, low.z};
    const float highs[] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float from = froms[axis], step = steps[axis], lo = lows[axis], hi = highs[axis];
        if (std::abs(step) < 1e-6f) {
            if (from < lo || from > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - from) / step;
        float t1 = (hi - from) / step;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (enter <= 0.0f) return std::nullopt;
    return enter;
}
}  // namespace

void Cam_Follow::ResetCameraPosition() {
    mCameraLocalPosX = kDefaultPosX;
    mCameraLocalPosZ = kDefaultPosZ;
}

void Cam_Follow::Pause() {
    b_Pause = !b_Pause;
}

// In the chase the rig eases toward its offset as if a fresh tween of mCameraMoveTime started
// from the current pose every frame: each frame moves it by that tween's first step, so a new
// offset or duration takes effect at once.
void Cam_Follow::lateUpdate() {
    engine::Transform& rig = transform();
    const CurrentRace* race = CurrentRace::Get();
    if (!race || !race->IsCameraStart()) {
        rig.setLocalPosition(mStartCameraLocalPosition);
        rig.setLocalEulerAngles(mStartCameraLocalEulerAngle);
        mEasing = false;
        mCrashPosition.reset();
        return;
    }
    if (WatchCrash(*race)) {
        mEasing = false;  // after a revive the ease goes on from wherever the rig was left
        mLastPosition = rig.position();
        return;
    }
    if (!mEasing) {
        mEasedPosition = rig.localPosition();
        mEasedRotation = rig.localRotation();
        mEasing = true;
    }
    const float progress =
        mCameraMoveTime > 0.0f ? engine::clamp01(engine::Time::deltaTime() / mCameraMoveTime) : 1;
    const float share = engine::evaluateEase(engine::kDefaultEase, progress);
    const engine::Vec3 chase{-mCameraLocalPosX, 0, -mCameraLocalPosZ};
    mEasedPosition = engine::Vec3::lerpUnclamped(mEasedPosition, chase, share);
    mEasedRotation =
        engine::Quat::slerpUnclamped(mEasedRotation, engine::Quat::euler(kChaseEuler), share);
    rig.setLocalPosition(mEasedPosition);
    rig.setLocalRotation(mEasedRotation);
    PullInFrontOfCars();
    mLastPosition = rig.position();
}

bool Cam_Follow::WatchCrash(const CurrentRace& race) {
    RaceCar player;
    const engine::Transform* car = transform().parent();
    if (!car || !race.GetCar(0, player)) return false;
    const engine::Vec3 target = car->transformPoint(kTargetLocal);
    if (!player.mIsInAir) {
        mTakeOffHeight.reset();
    } else if (!mTakeOffHeight) {
        mTakeOffHeight = target.y;
    }
    const bool falling = mTakeOffHeight && target.y < *mTakeOffHeight - kFallDrop;
    if (!player.mIsOutofControl && !falling) {
        mCrashPosition.reset();
        return false;
    }
    // The car has already carried the rig down this frame: it stays where the last frame left it.
    engine::Transform& rig = transform();
    if (!mCrashPosition) mCrashPosition = mLastPosition;
    rig.setPosition(*mCrashPosition);
    rig.lookAt(target);
    return true;
}

// A ray from the target to the camera against the other cars' boxes; the nearest one met sets
// how far back the camera may stand.
void Cam_Follow::PullInFrontOfCars() {
    engine::Transform& rig = transform();
    const engine::Transform* car = rig.parent();
    const CurrentRace* race = CurrentRace::Get();
    if (!car || !race) return;
    const engine::Vec3 target = car->transformPoint(kTargetLocal);
    const engine::Vec3 offset = rig.position() - target;
    const float length = offset.length();
    if (length <= kMinPullDistance) return;
    const engine::Vec3 direction = offset / length;
    // The ray runs a margin past the camera, so a car just behind it pulls it in too.
    const engine::Vec3 end = target + direction * (length + kPullMargin);
    race->OtherCarBodies(mBodies);
    float nearest = length + kPullMargin;
    for (const engine::BoxCollider* box : mBodies) {
        if (!box->gameObject().activeInHierarchy()) continue;
        const engine::Transform& t = box->transform();
        const engine::Vec3 half = box->size() * 0.5f;
        if (const std::optional<float> share =
                Entry(t.inverseTransformPoint(target), t.inverseTransformPoint(end),
                      box->center() - half, box->center() + half))
            nearest = std::min(nearest, *share * (length + kPullMargin));
    }
    const float distance = std::max(kMinPullDistance, nearest - kPullMargin);
    if (distance < length) rig.setPosition(target + direction * distance);
}
