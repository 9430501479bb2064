// HorizontalLayout: places the active child elements of its element in a row, left to right,
// with spacing between them and padding inside the element's edges. Children keep their own
// size; the row as a whole is placed inside the padded rectangle by childAlignment.
// Disable it to leave the children where they are.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayout : public Component {
  public:
    float spacing = 0.0f;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::MiddleLeft;

    // Width and height the row needs: padding, the children's widths and spacing; the
    // tallest child.
    Vec2 preferredSize() const;
    // Positions the children inside the element's current rectangle.
    void arrange(RectTransform& self) const;

  private:
    template <class F>
    void forEachChild(F&& visit) const;
};

}  // namespace engine
