// MoveThingTrigger: a volume that sets a moving obstacle off when the player's car comes in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MoveWithVelocity;

class MoveThingTrigger : public engine::Component {
  public:
    engine::Ref<MoveWithVelocity> mMoveWithVelocity;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
