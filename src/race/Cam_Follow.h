// Cam_Follow: the camera rig the player's car carries. On the home screen it holds a fixed
// showroom pose; once the current race lets its camera start it eases to a chase pose behind
// the car, whose distance the race may change (the path race's PathPlayer::AlterCameraPosition).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class Cam_Follow : public engine::Component {
  public:
    float mCameraLocalPosX = 4.0f;  // the rig sits at local x = -this
    float mCameraLocalPosZ = 6.0f;  // and at local z = -this
    float mCameraMoveTime = 1.0f;   // seconds of the ease to the chase pose
    bool b_Pause = false;
    engine::Vec3 mStartCameraLocalPosition{-4.62f, 5.29f, -5.68f};
    engine::Vec3 mStartCameraLocalEulerAngle{40.0f, 30.0f, 110.0f};

    void ResetCameraPosition();
    void Pause();

  protected:
    void lateUpdate() override;
};
