// Cam_Follow: the race camera rig's showroom pose, its ease to the chase pose and its pull in
// front of cars in the way.
#include "race/Cam_Follow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Ease.h"
#include "race/CurrentRace.h"
#include "race/RaceLayers.h"

namespace {
constexpr engine::Vec3 kChaseEuler{0, 30, 90};
constexpr float kDefaultPosX = 4.0f;
constexpr float kDefaultPosZ = 6.0f;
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
}

// A ray from the target to the camera against car bodies; the first body that is not the rig's
// own car's sets how far back the camera may stand.
void Cam_Follow::PullInFrontOfCars() {
    engine::Transform& rig = transform();
    const engine::Transform* car = rig.parent();
    if (!car) return;
    const engine::Vec3 target = car->transformPoint(kTargetLocal);
    const engine::Vec3 offset = rig.position() - target;
    const float length = offset.length();
    if (length <= kMinPullDistance) return;
    const engine::Vec3 direction = offset / length;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    for (const engine::RaycastHit& hit : physics.raycastAll(target, direction, length + kPullMargin,
                                                            1u << RaceLayers::kCar, false)) {
        if (!hit.gameObject || hit.gameObject->transform().isChildOf(*car)) continue;
        const float distance = std::max(kMinPullDistance, hit.distance - kPullMargin);
        if (distance < length) rig.setPosition(target + direction * distance);
        return;
    }
}
