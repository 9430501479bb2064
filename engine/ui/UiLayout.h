// UiLayout: one pass over every enabled canvas: fits self-sizing elements (children first),
// computes each active element's rectangle and screen placement top-down, lets horizontal
// layouts place their children, and lists the elements in draw order (the same order, read
// backwards, decides which element a touch hits).
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

class UiLayout {
  public:
    void run(const std::vector<Canvas*>& canvases);

    // Elements laid out in the last run, in draw order.
    const std::vector<RectTransform*>& drawOrder() const { return order_; }
    // The topmost touchable graphic at a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // The object is about to be freed: forget its element.
    void forget(GameObject& object);

  private:
    struct Root {
        Canvas* canvas;
        float depth;  // world space: distance from the camera
        Affine2 placement;
        Vec2 size;
    };
    struct Step {
        RectTransform* node;
        RectTransform* parent;  // null for the canvas's own element
    };
    bool placeRoot(Canvas& canvas, Root& root) const;
    // Lists the active elements from node down, into walk_ and fitOrder_.
    void collect(RectTransform& node, RectTransform* parent);
    void fit(RectTransform& node);
    void layoutNode(RectTransform& node, const RectTransform& parent, Canvas& canvas);

    std::vector<Root> roots_;
    std::vector<Step> walk_;                        // of the canvas being laid out, parents first
    std::vector<RectTransform*> fitOrder_;          // the same elements, children first
    std::vector<const GameObject*> canvasObjects_;  // of the canvases being laid out, sorted
    std::vector<RectTransform*> order_;
};

}  // namespace engine
