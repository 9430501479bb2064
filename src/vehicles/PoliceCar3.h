// PoliceCar3: holds a scene police car back, then lets it join the chase: mDelayTime seconds
// after the scene starts it plays its animation (the car coming out of a side street), and at
// the animation's end it hands the car its drive and switches on what the car needs to chase
// (its side volume and the like, in mActiveList). It has no contacts of its own.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class PoliceCar;

class PoliceCar3 : public engine::Component {
  public:
    // The animation event that ends the car's way out.
    static constexpr std::string_view kFinishEvent = "OnAnimationFinish";

    std::vector<engine::Ref<engine::GameObject>> mActiveList;
    engine::Ref<PoliceCar> mPoliceCar;
    engine::Ref<engine::Animator> mAnimator;
    float mDelayTime = 3.0f;

    void RaceStart();
    void OnAnimationFinish();

  protected:
    void start() override;
    void onAnimationEvent(std::string_view name) override;
};
