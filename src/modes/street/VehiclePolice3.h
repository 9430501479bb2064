// VehiclePolice3: a police ambush in a side street. When the getaway car comes within 20 m of
// it, it takes a free chase car from the dispatcher, carries it along its animated path onto
// the street, and lets it chase from there.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class VehiclePolice;

class VehiclePolice3 : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> mActiveList;  // shown when the ambush ends
    engine::Ref<VehiclePolice> mPoliceCar;                     // the chase car it took
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::GameObject> mMovePoint;  // what the animation moves, the car with it
    float mDistance = 20.0f;
    bool mIsTrigger = false;

    void OnAnimationFinish();

  protected:
    void update() override;
    void onAnimationEvent(std::string_view name) override;
    void onDestroy() override;

  private:
    // The car drives and rams on its own again.
    void Release();
};
