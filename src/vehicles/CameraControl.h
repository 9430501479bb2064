// CameraControl: a follow camera for a force-driven car. It keeps the offset it had from the car
// when it was made, blends into that place with a follow factor that ramps back up to 1 within
// half a second after each interruption, and looks at a target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

class CameraControl : public engine::Component {
  public:
    engine::Vec3 mOffset;  // camera position minus car position, measured when made
    engine::Ref<engine::GameObject> mCarController;  // the car followed
    engine::Ref<engine::GameObject> mLookAt;
    bool mIsOutControl = false;  // another component moves the camera
    float mFollowFact = 1.0f;    // share of the way to the follow place each frame; 1 or more: none
    bool mIsUpdate = true;
    bool mIsFixX = false;  // the follow place keeps x = 0
    bool mIsUpdateLookat = true;

    void SetFixX(bool fix);
    void SetUpdateLookat(bool fix);

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    void LookAtTarget();
};
