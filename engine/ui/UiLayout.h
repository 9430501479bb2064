// UiLayout: one pass over every enabled canvas: fits self-sizing elements (children first),
// computes each active element's rectangle and screen placement top-down, lets horizontal
// layouts place their children, and lists the elements in draw order (the same order, read
// backwards, decides which element a touch hits).
// Each canvas's pass is kept with what it read, bit for bit. Once a pass has kept the sizes the
// one before it left, they stand until something other than a pose changes: then only the
// elements that moved (and what is inside them) are laid out again, and a world-space canvas
// that moved is placed on screen again from the kept layout; any other change, a full pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Canvas.h"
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
        std::size_t cache;  // in caches_
        RectTransform* element;
        float depth;  // world space: distance from the camera
        Affine2 placement;
        Vec2 size;
    };
    struct Step {
        RectTransform* node;
        std::uint32_t parent;  // index in the walk (0 for the canvas's own element: unused)
    };
    // What laying out an element reads of it besides its pose, compared bit for bit (none of
    // these have padding): its rectangle's settings, the last pass's rectangle (fitters and rows
    // size from it), and what its fitter and row read.
    struct Shape {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        UiRect rect;
    };
    struct Parts {
        std::uint64_t content;  // a fitted graphic's revision
        float spacing;          // of an arranging row
        float padding[4];
        std::uint32_t flags;  // which of fitter and row work, and their settings
    };
    // Where the element sits in its parent: its anchored position and its Transform's local
    // pose (not read for the canvas's own element: the canvas places it). No size depends on
    // it, so a change of it alone moves the element and what is inside it, and nothing else.
    struct Pose {
        Vec2 anchoredPosition;
        Vec3 position, scale;
        Quat rotation;
    };
    struct Child {
        const GameObject* object;
        std::uint32_t components;  // counted only while active: they decide its element
        std::uint32_t active;
    };
    struct Element {
        RectTransform* rt;
        const Transform* transform;
        std::uint32_t parent;
        std::uint32_t children;  // its entries in CanvasCache::children, after the earlier ones'
        Shape shape;
        Parts parts;
        Pose pose;
    };
    struct CanvasCache {
        Canvas* canvas;
        const GameObject* object = nullptr;
        std::size_t components = 0;
        Affine2 placement;
        // Screen space: the scale worked out for this screen size, mode and match.
        int screenWidth = -1, screenHeight = -1;
        float match = 0.0f, scale = 0.0f;
        CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
        // The last pass found the sizes as the one before it had left them, and kept them: as
        // they follow from sizes alone, they stand until something other than a pose changes.
        bool settled = false;
        std::vector<Element> elements;  // in walk order, the canvas's own element first
        std::vector<Child> children;    // every child object of each element in turn
    };
    enum class Change { None, Moved, Other };

    bool placeRoot(Root& root);
    void layOut(const Root& root);
    // Lists the active elements from node down, into walk_ and fitOrder_.
    void collect(RectTransform& node, std::uint32_t parent);
    void fit(RectTransform& node);
    void layoutNode(RectTransform& node, const RectTransform& parent, Canvas& canvas);
    // Screen placement of a laid-out element inside its parent's.
    static void place(RectTransform& node, const Affine2& frame);

    static Shape shapeOf(const RectTransform& rt);
    static Parts partsOf(const RectTransform& rt);
    static Pose poseOf(const RectTransform& rt, const Transform& t);
    // How the canvas differs from what the cached pass left; for Moved, the elements whose
    // pose alone changed (none of them placed by a row) are listed in moved_.
    Change compare(const CanvasCache& cache, const Root& root);
    void record(CanvasCache& cache, const Root& root) const;
    void replace(CanvasCache& cache, const Root& root);
    // Lays the moved elements out again, with everything inside them.
    void relayoutMoved(CanvasCache& cache);
    std::size_t cacheFor(Canvas& canvas);

    std::vector<Root> roots_;
    std::vector<CanvasCache> caches_;
    std::vector<std::uint32_t> moved_;
    std::vector<Step> walk_;                        // of the canvas being laid out, parents first
    std::vector<RectTransform*> fitOrder_;          // the same elements, children first
    std::vector<const GameObject*> canvasObjects_;  // of the canvases being laid out, sorted
    std::vector<RectTransform*> order_;
};

}  // namespace engine
