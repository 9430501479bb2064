// DragHandle: a handle the player drags. It moves its own element's anchored position by the
// pointer's movement (converted to its parent's units), kept within [minPosition,
// maxPosition] on each axis, and reports every move; with moveElement off it only reports.
#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class DragHandle : public PointerReceiver {
  public:
    Vec2 minPosition{-100, 0};  // anchored-position limits, parent units
    Vec2 maxPosition{100, 0};
    bool moveElement = true;

    UiEvent<const PointerData&> onBeginDrag;
    // The new anchored position (or, without moveElement, where it would be) and the event.
    UiEvent<Vec2, const PointerData&> onDragged;
    UiEvent<const PointerData&> onEndDrag;

    bool dragging() const { return dragging_; }
    // The position between the limits as 0..1 along x (y when the x limits are equal).
    float normalizedValue() const;

    bool handles(PointerEventKind kind) const override;
    void handleBeginDrag(const PointerData& d) override;
    void handleDrag(const PointerData& d) override;
    void handleEndDrag(const PointerData& d) override;

  private:
    Vec2 unclamped_;  // where the pointer has taken the handle, before the limits
    bool dragging_ = false;
};

}  // namespace engine
