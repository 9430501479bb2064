// PoliceFrontTrigger: the volume at a scene police car's front. Whatever enters it bounces the
// police car back to a crawl and shoves the player's force car sideways and ahead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarControllerForce;
class PoliceCar;

class PoliceFrontTrigger : public engine::Component {
  public:
    static constexpr float kBounceSpeed = 5.0f;          // m/s along the street after the bounce
    static constexpr float kShoveSideForce = 200000.0f;  // newtons, left or right at even odds
    static constexpr float kShoveForwardForce = 100000.0f;

    engine::Ref<PoliceCar> mPoliceCar;
    engine::Ref<CarControllerForce> mCarControllerForce;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
