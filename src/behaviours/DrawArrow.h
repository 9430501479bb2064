// DrawArrow, and its siblings DrawCube and DrawShpere: markers for level designers, drawn only
// in the debug overlay (F3), never in the game's own picture.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class DrawArrow : public engine::Component {
  public:
    engine::Color mColor = engine::Color::red();
    float mSize = 0.5f;

  protected:
    void update() override;
};
