// CameraMoveTrigger: a volume that takes the follow camera away to a fixed viewpoint while the
// player's car is inside it; on leaving, the camera blends back to following the car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraControl;

class CameraMoveTrigger : public engine::Component {
  public:
    engine::Ref<CameraControl> mCameraControl;
    engine::Ref<engine::GameObject> mCameraPos;  // the viewpoint
    float mMoveTime = 0.1f;                      // seconds of the move
    // The camera's look-at flag when the car came in, given back when it leaves (the volume
    // turns the look-at on while the camera stands at the viewpoint).
    bool is_update_lookat = true;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
