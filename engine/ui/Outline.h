// Outline: draws the element's graphic four more times behind itself, offset by
// effectDistance diagonally in effectColor (its alpha times the graphic's), so a text or image
// gets a border. Enable and disable it to switch the border (the rank list marks a row so).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // local units
};

}  // namespace engine
