// GameStartTrigger: holds the force-driven car and its camera on their start marks (which may be
// animated) until the player starts the race, then hands both back and removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class CameraControl;
class CarControllerForce;

class GameStartTrigger : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mStartPath;  // the car's start mark
    engine::Ref<CarControllerForce> mCarControllerForce;
    engine::Ref<engine::GameObject> mCameraPosition;  // the camera's start mark
    engine::Ref<CameraControl> mCameraControl;
    engine::Ref<engine::Animator> mAnimator;  // the start screen's

    void OnClickPathStart();
    void OnClickRaceStart();

  protected:
    void start() override;
    void update() override;
};
