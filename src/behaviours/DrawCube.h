// DrawCube: a wire box the size of the object's local scale, for level designers (debug overlay).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class DrawCube : public engine::Component {
  public:
    engine::Color mColor = engine::Color::red();

  protected:
    void update() override;
};
