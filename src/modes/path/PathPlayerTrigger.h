// PathPlayerTrigger: the trigger volume of the player's car: it collects speed props, pushes
// opponents ahead and knocks out big and small cars.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class PathPlayer;

class PathPlayerTrigger : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void PushOpponent(const engine::Collider& other);
    void HitBigCar(PathPlayer& self, const engine::Collider& other);
    void HitSmallCar(PathPlayer& self, const engine::Collider& other);
};
