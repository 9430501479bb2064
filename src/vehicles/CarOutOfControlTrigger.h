// CarOutOfControlTrigger: on a simply pushed car's body; any car hitting it stops its push for
// good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarMovingSimply;

class CarOutOfControlTrigger : public engine::Component {
  public:
    engine::Ref<CarMovingSimply> mCarMovingSimply;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};
