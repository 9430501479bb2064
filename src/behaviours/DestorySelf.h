// DestorySelf: removes its object once a delay has run down.
#pragma once

#include "engine/core/Component.h"

class DestorySelf : public engine::Component {
  public:
    float mDelayTime = 5.0f;  // seconds

  protected:
    void update() override;
};
