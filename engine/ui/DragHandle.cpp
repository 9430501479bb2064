// DragHandle: moves its element with the pointer, within limits.
#include "engine/ui/DragHandle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Adds up the pointer's movement in unclamped_, starting from the anchored position at the begin
// of the drag, and applies and reports a limited copy. handleBeginDrag must come first, since it
// sets that starting point. As the sum itself is not limited, a pointer that overshoots a limit
// must come back the same distance before the handle moves again.
bool DragHandle::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag;
}

float DragHandle::normalizedValue() const {
    Vec2 p = RectTransform::of(gameObject()).anchoredPosition();
    // The limits may be swapped: from 100 to -100, x = 50 gives -50 / -200 = 0.25.
    if (maxPosition.x != minPosition.x)
        return std::clamp((p.x - minPosition.x) / (maxPosition.x - minPosition.x), 0.0f, 1.0f);
    if (maxPosition.y != minPosition.y)
        return std::clamp((p.y - minPosition.y) / (maxPosition.y - minPosition.y), 0.0f, 1.0f);
    return 0.0f;
}

void DragHandle::handleBeginDrag(const PointerData& d) {
    dragging_ = true;
    unclamped_ = RectTransform::of(gameObject()).anchoredPosition();
    onBeginDrag.invoke(d);
}

void DragHandle::handleDrag(const PointerData& d) {
    RectTransform& self = RectTransform::of(gameObject());
    // The pointer's movement in the parent's units (the anchored position's units).
    Transform* parent = transform().parent();
    RectTransform* parentRect =
        parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
    const Affine2& frame = parentRect ? parentRect->toScreen() : self.toScreen();
    Vec2 from, to;
    Vec2 local = d.delta;
    // Subtracting two mapped points cancels the frame's offset: at 2 pixels per unit, 10 pixels
    // become 5 units. If the frame has no inverse, the raw delta is used.
    if (frame.inverse(frame.origin, from) && frame.inverse(frame.origin + d.delta, to))
        local = to - from;
    unclamped_ += local;
    // std::clamp requires low <= high, so swapped limits are sorted on each axis.
    Vec2 lo{std::min(minPosition.x, maxPosition.x), std::min(minPosition.y, maxPosition.y)};
    Vec2 hi{std::max(minPosition.x, maxPosition.x), std::max(minPosition.y, maxPosition.y)};
    Vec2 clamped{std::clamp(unclamped_.x, lo.x, hi.x), std::clamp(unclamped_.y, lo.y, hi.y)};
    if (moveElement) self.setAnchoredPosition(clamped);
    onDragged.invoke(clamped, d);
}

void DragHandle::handleEndDrag(const PointerData& d) {
    dragging_ = false;
    onEndDrag.invoke(d);
}

}  // namespace engine
