// TriggerVechicleFreeRotate: a volume on a car that lets the car tumble freely once a big
// thing reaches it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class TriggerVechicleFreeRotate : public engine::Component {
  public:
    engine::Ref<engine::RigidBody> mRigidBody;  // the body to release

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
