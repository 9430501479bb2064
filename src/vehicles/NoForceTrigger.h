// NoForceTrigger: a volume that cuts the force-driven car's drive and steering for a moment; the
// car coasts through and gets control back after mNoForceTime seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

class CarControllerForce;

class NoForceTrigger : public engine::Component {
  public:
    float mNoForceTime = 1.0f;  // seconds without drive
    engine::Ref<CarControllerForce> mCarControllerForce;

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    // Each entry runs its own pause, and each hands control back when it ends.
    static engine::Coroutine CutTheDrive(NoForceTrigger* self);
};
