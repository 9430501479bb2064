// RectTransform: the rectangle of an interface element inside its parent's rectangle, in
// reference pixels (anchors, pivot, size delta, anchored position), and the placement on screen
// that the last layout pass computed for it. The object's Transform stays the truth for
// rotation and scale; its local position is kept equal to the anchored placement, and a change
// made through the Transform (a tween, an animator, a world position in screen pixels) is taken
// over as the new anchored position at the next layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Graphic;
class HorizontalLayout;
class ContentSizeFitter;
class Canvas;
class Outline;

// A 2D affine map from an element's local units (origin at its pivot) to screen pixels.
struct Affine2 {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    Vec2 applyVector(Vec2 v) const { return axisX * v.x + axisY * v.y; }
    // False when the map is degenerate (an element scaled to zero).
    bool inverse(Vec2 screen, Vec2& local) const;
};

struct UiRect {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform final : public Component {
  public:
    // The element's RectTransform, added if missing.
    static RectTransform& of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(Vec2 v) { pivot_ = v; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void setAnchoredPosition(Vec2 v);
    // Fills the parent: anchors (0, 0)-(1, 1), centred pivot, no size delta, no offset.
    void stretch();
    // A fixed-size element anchored at one point of its parent (pivot at the same point).
    void place(Vec2 anchor, Vec2 position, Vec2 size);

    // Results of the last layout pass. The local rectangle is in this element's own units with
    // the origin at its pivot; the screen values are pixels, origin bottom left.
    UiRect localRect() const { return localRect_; }
    Vec2 size() const { return localRect_.size(); }
    const Affine2& toScreen() const { return toScreen_; }
    // Corners on screen: bottom-left, bottom-right, top-right, top-left.
    void screenCorners(Vec2 out[4]) const;
    UiRect screenRect() const;  // axis-aligned bounds of the corners
    bool containsScreenPoint(Vec2 screen) const;
    // Screen pixels per local unit along x (canvas scale times the element's own scale).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Laid out in the last pass (active, under an enabled canvas, in front of its camera).
    bool laidOut() const { return laidOut_; }
    Canvas* canvas() const { return canvas_; }

    // The interface parts on the same object (found again whenever its components change).
    Graphic* graphic();
    HorizontalLayout* layoutGroup();
    ContentSizeFitter* sizeFitter();
    Outline* outline();

  private:
    friend class UiLayout;

    void refreshParts();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_;

    UiRect localRect_;
    Affine2 toScreen_;
    float pixelsPerUnit_ = 1.0f;
    bool laidOut_ = false;
    Canvas* canvas_ = nullptr;
    // Where the last layout put the Transform (to notice moves made through it).
    bool positionSynced_ = false;
    Vec2 writtenLocalPosition_;
    Vec2 anchorReference_;

    std::size_t partsSeen_ = static_cast<std::size_t>(-1);
    Graphic* graphic_ = nullptr;
    HorizontalLayout* layout_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    Outline* outline_ = nullptr;
};

}  // namespace engine
