// RectTransform: anchors, pivot and size of an interface element, and its placement on screen.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Outline.h"

namespace engine {

// Holds an element's anchor settings and answers screen questions from the results of the last
// layout pass. Most setters only store a value; the rectangle and the screen map stay as they were
// until UiLayout, a friend, computes them anew. Hit tests take the screen point back through the
// inverse map and compare in local units. The getters for neighbouring components share one set of
// cached pointers, filled by a single scan.
bool Affine2::inverse(Vec2 screen, Vec2& local) const {
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // A zero determinant means an axis has collapsed and no unique local point exists; the output
    // is left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 d = screen - origin;
    // Solves the two equations by Cramer's rule. With axes (2, 0) and (0, 2), origin (10, 10) and
    // screen (14, 16), d is (4, 6), det is 4 and the result is (2, 3).
    local = {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
    return true;
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return *object.addComponent<RectTransform>();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    // Until a layout has synced the position there is no anchor reference to add to, so the value
    // is only stored.
    if (!positionSynced_) return;
    Vec3 local = transform().localPosition();
    // Remembering the written position keeps the next layout from taking this move for one made
    // through the Transform.
    writtenLocalPosition_ = anchorReference_ + v;
    transform().setLocalPosition({writtenLocalPosition_.x, writtenLocalPosition_.y, local.z});
}

void RectTransform::stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = {0, 0};
    setAnchoredPosition({0, 0});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    // Sharing the point pins matching corners: anchor (1, 1) puts the element's top right at the
    // parent's top right, shifted by position.
    pivot_ = anchor;
    sizeDelta_ = size;
    setAnchoredPosition(position);
}

void RectTransform::screenCorners(Vec2 out[4]) const {
    out[0] = toScreen_.apply(localRect_.min);
    out[1] = toScreen_.apply({localRect_.max.x, localRect_.min.y});
    out[2] = toScreen_.apply(localRect_.max);
    out[3] = toScreen_.apply({localRect_.min.x, localRect_.max.y});
}

UiRect RectTransform::screenRect() const {
    Vec2 c[4];
    screenCorners(c);
    // Starts from a real corner; starting from zero would stretch the bounds to the screen origin.
    UiRect r{c[0], c[0]};
    for (const Vec2& p : c) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Testing in local space stays exact for a rotated element, where screenRect() is larger than
    // the shape. An element scaled to zero has no inverse and is never hit.
    return toScreen_.inverse(screen, local) && localRect_.contains(local);
}

void RectTransform::refreshParts() {
    const auto& components = gameObject().components();
    // partsSeen_ starts at the largest size_t, so the first call does scan.
    if (components.size() == partsSeen_) return;
    partsSeen_ = components.size();
    // Cleared before the scan, since the tests below fill only empty pointers and a removed
    // component must not stay behind.
    graphic_ = nullptr;
    layout_ = nullptr;
    fitter_ = nullptr;
    outline_ = nullptr;
    for (const auto& c : components) {
        // The first match in component order wins.
        if (!graphic_) graphic_ = dynamic_cast<Graphic*>(c.get());
        if (!layout_) layout_ = dynamic_cast<HorizontalLayout*>(c.get());
        if (!fitter_) fitter_ = dynamic_cast<ContentSizeFitter*>(c.get());
        if (!outline_) outline_ = dynamic_cast<Outline*>(c.get());
    }
}

Graphic* RectTransform::graphic() {
    refreshParts();
    return graphic_;
}

HorizontalLayout* RectTransform::layoutGroup() {
    refreshParts();
    return layout_;
}

ContentSizeFitter* RectTransform::sizeFitter() {
    refreshParts();
    return fitter_;
}

Outline* RectTransform::outline() {
    refreshParts();
    return outline_;
}

}  // namespace engine
