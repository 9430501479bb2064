// Cam_Follow: the race camera rig's showroom pose and its ease to the chase pose.
#include "race/Cam_Follow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "race/CurrentRace.h"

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
        return;
    }
    const float progress =
        mCameraMoveTime > 0.0f ? engine::clamp01(engine::Time::deltaTime() / mCameraMoveTime) : 1;
    const float share = engine::evaluateEase(engine::kDefaultEase, progress);
    const engine::Vec3 chase{-mCameraLocalPosX, 0, -mCameraLocalPosZ};
    rig.setLocalPosition(engine::Vec3::lerpUnclamped(rig.localPosition(), chase, share));
    rig.setLocalRotation(
        engine::Quat::slerpUnclamped(rig.localRotation(), engine::Quat::euler(kChaseEuler), share));
}
