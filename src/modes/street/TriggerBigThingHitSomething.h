// TriggerBigThingHitSomething: the wrecking volume of a big moving thing of the street: police
// cars it reaches explode, traffic it reaches is thrown aside and dead; the getaway car passes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class TriggerBigThingHitSomething : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidbody;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
