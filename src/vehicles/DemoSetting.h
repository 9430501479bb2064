// DemoSetting: the vehicle demo's reset and its stand-in for the ad manager. OnClickReset puts
// the force car back at the start in control, still and upright, with its fires out and its
// tyre trails on, and builds the arena's scenery (props, big things, police) afresh. The demo
// keeps no level and pays nothing, so its video operations do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "ui/MainUI.h"

class CarControllerForce;

class DemoSetting : public engine::Component {
  public:
    static constexpr engine::Vec3 kStartPosition{0.0f, 0.0f, -130.0f};

    engine::Ref<CarControllerForce> mCar;
    engine::Prefab mSceneTemplate;                 // the scenery that a reset builds again
    engine::Ref<engine::GameObject> mSceneCreate;  // the scenery's current copy
    // Where the copy is made (at the origin); none: the scene in use when the reset runs.
    engine::Ref<engine::GameObject> mSceneParent;

    void OnClickReset();
    void ShowRewardVideo(MainUI::WhichVideo playVideoSuccess);
    void ShowInterstitials();
    void ShowBanner();
};
