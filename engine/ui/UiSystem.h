// UiSystem: the interface service. It keeps the enabled canvases and, each frame:
//   beginFrame (after InputSystem's, which install() guarantees by adding input first):
//     layout, then pointer events (UiEvents);
//   render (after the 3D scene): layout again, so tweens, animators and after-update moves of
//     this frame show, then every visible graphic's quads to Batch2D::current() in draw order.
// Headless runs route events the same way but lay out only what takes them and draw nothing.
#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;

class UiSystem : public EngineService {
  public:
    // The current world's interface service, added (after the input service) if missing.
    static UiSystem& current();
    static UiSystem* currentOrNull();

    void beginFrame() override;
    void render() override;
    void objectDestroyed(GameObject& object) override;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // Off: the frame routes pointer events but submits nothing to draw (a headless run has no
    // one to draw for), and lays out only the canvases that take pointer events.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Lays out now (tests, and code that reads rectangles outside the frame steps).
    void layoutNow();
    const UiLayout& layout() const { return layout_; }
    UiEvents& events() { return events_; }

  private:
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> touchable_;  // scratch: the canvases that take pointer events
    UiLayout layout_;
    UiEvents events_;
    bool drawing_ = true;
};

}  // namespace engine
