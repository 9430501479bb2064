// ActiveObjectTrigger: a volume that switches the listed objects on when the player's car comes
// in.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ActiveObjectTrigger : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> mActiveList;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
