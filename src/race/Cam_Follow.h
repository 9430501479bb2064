// Cam_Follow: the camera rig the player's car carries. On the home screen it holds a fixed
// showroom pose; once the current race lets its camera start it eases to a chase pose behind
// the car, whose distance the race may change (the path race's PathPlayer::AlterCameraPosition).
// Another car between the player's car and the camera pulls the camera in front of it, so the
// view never ends up inside a car. While the car crashes, or falls well below where it took
// off, the camera stays where it stood and watches the car, upright, instead of tumbling with
// it into the ground. The test is a ray against the boxes of the race's cars,
// worked out here: a physics query between steps would bring the moving bodies up to date at
// another moment than the step does, and the race would play differently.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {
class BoxCollider;
}
class CurrentRace;

class Cam_Follow : public engine::Component {
  public:
    float mCameraLocalPosX = 4.0f;  // the rig sits at local x = -this
    float mCameraLocalPosZ = 6.0f;  // and at local z = -this
    float mCameraMoveTime = 1.0f;   // seconds of the ease to the chase pose
    bool b_Pause = false;
    engine::Vec3 mStartCameraLocalPosition{-4.62f, 5.29f, -5.68f};
    engine::Vec3 mStartCameraLocalEulerAngle{40.0f, 30.0f, 110.0f};

    // The chase pose looks this far below level. The race camera's field of view is wide
    // enough for its top edge to rise a few degrees over the horizon: a band of sky for the sun
    // and clouds.
    static constexpr float kChasePitchDegrees = 30.0f;
    static constexpr float kChaseFieldOfView = 72.0f;

    // The point the camera looks after, in the car root's frame (the root's -x is up, as the
    // chase pose's offsets say), metres: a metre over the car's origin.
    static constexpr engine::Vec3 kTargetLocal{-1.0f, 0.0f, 0.0f};
    // The camera stops this far short of a car in its way, metres, and never comes closer
    // than kMinPullDistance to the target.
    static constexpr float kPullMargin = 0.4f;
    static constexpr float kMinPullDistance = 1.0f;
    // A car in the air this far below its take-off height is falling off the course, metres.
    static constexpr float kFallDrop = 2.0f;

    void ResetCameraPosition();
    void Pause();

  protected:
    void lateUpdate() override;

  private:
    // Moves the rig toward the target until no car body other than the rig's own car lies
    // between them.
    void PullInFrontOfCars();
    // True while the race's player car is out of control or falling off the course: the rig
    // keeps its world position and aims at the car.
    bool WatchCrash(const CurrentRace& race);

    std::vector<const engine::BoxCollider*> mBodies;  // scratch: the race's other cars
    // The eased pose before any pull: the ease goes on from it, so a pull lasts only while a
    // car is in the way.
    engine::Vec3 mEasedPosition;
    engine::Quat mEasedRotation;
    bool mEasing = false;
    std::optional<engine::Vec3> mCrashPosition;  // where the rig stood when the crash began
    engine::Vec3 mLastPosition;                  // the rig's, at the end of the last frame
    std::optional<float> mTakeOffHeight;         // of the target, while the car is in the air
};
