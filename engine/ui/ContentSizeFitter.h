// ContentSizeFitter: sizes its element to its content before each layout: a text's preferred
// size, a horizontal layout's row, or an image's sprite size, on the axes that are set.
// Disabled, the element keeps whatever size it had; enabled again, it fits at the next layout.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Component {
  public:
    bool fitWidth = true;
    bool fitHeight = true;

    // Sets the element's size delta so its size is the preferred one.
    void fit(RectTransform& self) const;
};

}  // namespace engine
