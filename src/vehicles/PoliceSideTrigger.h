// PoliceSideTrigger: the volume along a scene police car's side. While something is in it the
// car pushes sideways toward the player's force car and keeps to the player's speed limit;
// otherwise it drives straight at its own limit. A car that gets kStopLead ahead of the player
// spins out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarControllerForce;
class PoliceCar;

class PoliceSideTrigger : public engine::Component {
  public:
    static constexpr float kStopLead = 6.0f;  // metres ahead of the player along the street
    static constexpr float kStopTorque = 300000.0f;

    engine::Ref<PoliceCar> mPoliceCar;
    engine::Ref<CarControllerForce> mCarControllerForce;
    bool mIsSlideToPlayer = false;

  protected:
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
