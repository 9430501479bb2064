// FloatingTextLayer: draws the world's floating texts ("+1,200" rising over a smashed box) on a
// screen-space canvas. Put it on an element that fills the canvas; each frame it projects every
// live floating text with the main camera and shows it in a pooled text element.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

class FloatingTextLayer : public Component {
  public:
    // Texts shown now (for tests and overlays).
    int visibleCount() const { return visible_; }

  protected:
    void lateUpdate() override;

  private:
    Text& pooled(std::size_t index);

    std::vector<Ref<Text>> pool_;
    int visible_ = 0;
};

}  // namespace engine
