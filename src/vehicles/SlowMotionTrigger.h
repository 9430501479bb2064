// SlowMotionTrigger: a volume in which the physical world runs at a tenth of real time while the
// player's car is inside; animations and the interface keep their pace.
#pragma once

#include "engine/core/Component.h"

class SlowMotionTrigger : public engine::Component {
  public:
    bool mIsUpdate = false;  // slow motion on

  protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void update() override;
    // A volume that goes (its level unloaded) with the car still inside gives physics back its
    // normal pace rather than leave the world frozen.
    void onDisable() override;

  private:
    void SetSlowMotion(bool on);
};
