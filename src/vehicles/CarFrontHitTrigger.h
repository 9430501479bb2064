// CarFrontHitTrigger: a volume on a car's front. A body more than 5 times the car's mass coming
// into it frees the car's body from its constraints and shows an impact effect there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class CarFrontHitTrigger : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidBody;  // the body of the car it belongs to

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
