// BoomTrigger: an explosion volume of a block. The player's car entering it blows the listed
// police cars away from one point near the first of them, sets off the explosion effect and
// stops the race camera following.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class BoomTrigger : public engine::Component {
  public:
    std::vector<engine::Ref<engine::RigidBody>> mPoliceList;
    engine::Ref<engine::GameObject> mBoomEffect;  // inactive until the explosion

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void BlowPoliceAway();
};
