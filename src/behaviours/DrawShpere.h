// DrawShpere: a wire sphere at the object, for level designers (debug overlay).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class DrawShpere : public engine::Component {
  public:
    engine::Color mColor = engine::Color::red();
    float mRadius = 0.5f;

  protected:
    void update() override;
};
