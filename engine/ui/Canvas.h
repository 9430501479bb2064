// Canvas: the root of a tree of interface elements. A screen-space canvas covers the screen and
// is scaled from the 720 x 1280 reference resolution: by default it matches the screen width
// (portrait phones differ mostly in height, and rows of buttons must fit across), so the
// canvas is 720 units wide and as tall as the screen's aspect makes it; match 1 follows the
// height instead, values between blend the two in log space. The Expand mode instead keeps the
// whole reference rectangle on screen: on a screen wider than 9 : 16 (square, landscape) the
// canvas is 1280 units tall and wider than 720, on a taller one it matches the width as
// before. A world-space canvas (name plates
// over cars) stands at its object's world position, faces the camera, shrinks with distance
// (its Transform's scale is metres per unit) and is hidden when behind the camera.
// Draw order: world-space canvases first (farthest first), then screen-space canvases by
// sort order (equal orders in creation order); within a canvas, parents before children and
// earlier siblings before later ones. Touches go to the topmost element. A canvas inside
// another one is simply one of its elements (its own mode and sort order do not apply).
// A screen-space canvas should be a root object: its Transform is then set to map canvas units
// to screen pixels, so its elements' world positions read as screen pixels.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera;

enum class CanvasMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
  public:
    static constexpr Vec2 kReferenceResolution{720, 1280};

    CanvasMode mode = CanvasMode::ScreenSpace;
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height; MatchWidthOrHeight only
    bool receivesEvents = true;
    // World space: the camera that sees it; none means Camera::main().
    Ref<Camera> worldCamera;

    // Screen pixels per canvas unit for a screen-space canvas at the current screen size.
    float scaleFactor() const;
    // Order of creation, for stable sorting.
    std::uint64_t serial() const { return serial_; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    std::uint64_t serial_ = 0;
};

}  // namespace engine
