// LookAtSomthing: turns the object to face a target every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LookAtSomthing : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mTarget;

  protected:
    void update() override;
};
