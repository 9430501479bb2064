// HorizontalLayout: a row of child elements.
#include "engine/ui/HorizontalLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A child's size as the row sees it: its size delta when anchored at a point (as the row
// anchors it), else what the last layout gave it.
Vec2 childSize(const RectTransform& child) {
    if (child.anchorMin() == child.anchorMax()) return child.sizeDelta();
    return child.size();
}
}  // namespace

template <class F>
void HorizontalLayout::forEachChild(F&& visit) const {
    const Transform& self = transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.child(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* rt = child.getComponent<RectTransform>()) visit(*rt);
    }
}

Vec2 HorizontalLayout::preferredSize() const {
    float width = 0.0f, height = 0.0f;
    int count = 0;
    forEachChild([&](const RectTransform& child) {
        Vec2 s = childSize(child);
        width += s.x;
        height = std::max(height, s.y);
        ++count;
    });
    if (count > 1) width += spacing * static_cast<float>(count - 1);
    return {padding.left + width + padding.right, padding.top + height + padding.bottom};
}

void HorizontalLayout::arrange(RectTransform& self) const {
    UiRect r = self.localRect();
    Vec2 row = preferredSize();
    float innerLeft = r.min.x + padding.left, innerRight = r.max.x - padding.right;
    float innerBottom = r.min.y + padding.bottom, innerTop = r.max.y - padding.top;
    float rowWidth = row.x - padding.left - padding.right;
    int column = static_cast<int>(childAlignment) % 3, line = static_cast<int>(childAlignment) / 3;
    float x = column == 0   ? innerLeft
              : column == 1 ? (innerLeft + innerRight - rowWidth) * 0.5f
                            : innerRight - rowWidth;
    forEachChild([&](RectTransform& child) {
        Vec2 s = childSize(child);
        float bottom = line == 0   ? innerTop - s.y
                       : line == 1 ? (innerBottom + innerTop - s.y) * 0.5f
                                   : innerBottom;
        Vec2 pivotAt{x + child.pivot().x * s.x, bottom + child.pivot().y * s.y};
        // Anchored at the parent's bottom-left corner, so the position is relative to r.min.
        child.setAnchors({0, 0}, {0, 0});
        child.setSizeDelta(s);
        child.setAnchoredPosition(pivotAt - r.min);
        x += s.x + spacing;
    });
}

}  // namespace engine
