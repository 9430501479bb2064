// UiLayout: fitting, rectangles, screen placement and draw order of the interface.
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"

namespace engine {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

UiRect rectAroundPivot(Vec2 size, Vec2 pivot) {
    return {mul(size, pivot) * -1.0f, mul(size, Vec2{1, 1} - pivot)};
}

// Bit for bit, so a write skipped as equal would have stored the very same value.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool UiLayout::placeRoot(Canvas& canvas, Root& root) const {
    RectTransform& rt = RectTransform::of(canvas.gameObject());
    if (canvas.mode == CanvasMode::ScreenSpace) {
        float s = canvas.scaleFactor();
        auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        root.placement = {{w * 0.5f, h * 0.5f}, {s, 0}, {0, s}};
        root.size = {w / s, h / s};
        root.depth = 0.0f;
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta(root.size);
        // The canvas's Transform maps its units to screen pixels, so world positions of its
        // elements read as screen pixels. Written only when it differs: a write marks every
        // element's world pose stale, and the next reader of one would recompute the chain.
        Transform& t = canvas.transform();
        if (!t.parent()) {
            const Vec3 position{w * 0.5f, h * 0.5f, 0.0f}, scale{s, s, 1.0f};
            if (!sameBits(t.localPosition(), position)) t.setLocalPosition(position);
            if (!sameBits(t.localRotation(), Quat::identity()))
                t.setLocalRotation(Quat::identity());
            if (!sameBits(t.localScale(), scale)) t.setLocalScale(scale);
        }
        return true;
    }
    Camera* camera = canvas.worldCamera.get();
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    Vec3 at = canvas.transform().position();
    Vec3 screen = camera->worldToScreenPoint(at);
    if (screen.z <= camera->nearClip) return false;
    float metresPerUnit = std::fabs(canvas.transform().lossyScale().x);
    Vec3 side = camera->worldToScreenPoint(at + camera->transform().right() * metresPerUnit);
    float ppu = Vec2::distance({screen.x, screen.y}, {side.x, side.y});
    root.placement = {{screen.x, screen.y}, {ppu, 0}, {0, ppu}};
    root.size = rt.sizeDelta();
    root.depth = screen.z;
    return true;
}

void UiLayout::run(const std::vector<Canvas*>& canvases) {
    for (RectTransform* rt : order_)
        rt->laidOut_ = false;
    order_.clear();
    roots_.clear();
    // A canvas inside another one is laid out as one of its elements. Looked up among the
    // enabled canvases by object, not by searching each ancestor's components.
    canvasObjects_.clear();
    for (Canvas* canvas : canvases)
        canvasObjects_.push_back(&canvas->gameObject());
    std::sort(canvasObjects_.begin(), canvasObjects_.end());
    auto nested = [&](const Canvas& canvas) {
        for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
            if (std::binary_search(canvasObjects_.begin(), canvasObjects_.end(), &t->gameObject()))
                return true;
        }
        return false;
    };
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || nested(*canvas)) continue;
        Root root{canvas, 0.0f, {}, {}};
        if (placeRoot(*canvas, root)) roots_.push_back(root);
    }
    std::stable_sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        bool aWorld = a.canvas->mode == CanvasMode::WorldSpace;
        bool bWorld = b.canvas->mode == CanvasMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (a.canvas->sortOrder != b.canvas->sortOrder)
            return a.canvas->sortOrder < b.canvas->sortOrder;
        if (aWorld && a.depth != b.depth) return a.depth > b.depth;
        return a.canvas->serial() < b.canvas->serial();
    });
    for (const Root& root : roots_) {
        RectTransform& rt = RectTransform::of(root.canvas->gameObject());
        walk_.clear();
        fitOrder_.clear();
        collect(rt, nullptr);
        // Children first, so a row sees the fitted sizes of its texts.
        for (RectTransform* node : fitOrder_)
            fit(*node);
        rt.refreshParts();
        rt.localRect_ = rectAroundPivot(root.size, rt.pivot());
        rt.toScreen_ = root.placement;
        rt.pixelsPerUnit_ = root.placement.axisX.length();
        rt.laidOut_ = true;
        rt.canvas_ = root.canvas;
        order_.push_back(&rt);
        if (rt.layout_ && rt.layout_->isActiveAndEnabled()) rt.layout_->arrange(rt);
        // Walked in order, each element after its parent and before its later siblings.
        for (std::size_t i = 1; i < walk_.size(); ++i)
            layoutNode(*walk_[i].node, *walk_[i].parent, *root.canvas);
    }
}

// Fitting and placing change sizes and positions only, never which elements there are: one
// walk of the tree serves both.
void UiLayout::collect(RectTransform& node, RectTransform* parent) {
    walk_.push_back({&node, parent});
    const Transform& t = node.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* rt = child.getComponent<RectTransform>()) collect(*rt, &node);
    }
    fitOrder_.push_back(&node);
}

void UiLayout::fit(RectTransform& node) {
    node.refreshParts();
    if (node.fitter_ && node.fitter_->isActiveAndEnabled()) node.fitter_->fit(node);
}

void UiLayout::layoutNode(RectTransform& node, const RectTransform& parent, Canvas& canvas) {
    const UiRect& pr = parent.localRect_;
    Vec2 parentSize = pr.size();
    Vec2 anchorLo = pr.min + mul(parentSize, node.anchorMin_);
    Vec2 anchorHi = pr.min + mul(parentSize, node.anchorMax_);
    Vec2 size = anchorHi - anchorLo + node.sizeDelta_;
    Vec2 reference = anchorLo + mul(anchorHi - anchorLo, node.pivot_);

    Transform& t = node.transform();
    Vec3 local = t.localPosition();
    if (node.positionSynced_ &&
        (local.x != node.writtenLocalPosition_.x || local.y != node.writtenLocalPosition_.y)) {
        node.anchoredPosition_ = Vec2{local.x, local.y} - reference;  // moved through the Transform
    }
    Vec2 position = reference + node.anchoredPosition_;
    if (local.x != position.x || local.y != position.y)
        t.setLocalPosition({position.x, position.y, local.z});
    node.writtenLocalPosition_ = position;
    node.anchorReference_ = reference;
    node.positionSynced_ = true;
    node.localRect_ = rectAroundPivot(size, node.pivot_);

    Vec3 scale = t.localScale();
    Quat rotation = t.localRotation();
    Vec2 axisX{scale.x, 0}, axisY{0, scale.y};
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f) {
        Vec3 rx = rotation * Vec3{scale.x, 0, 0};
        Vec3 ry = rotation * Vec3{0, scale.y, 0};
        axisX = {rx.x, rx.y};
        axisY = {ry.x, ry.y};
    }
    const Affine2& frame = parent.toScreen_;
    node.toScreen_ = {frame.apply(position), frame.applyVector(axisX), frame.applyVector(axisY)};
    node.pixelsPerUnit_ = node.toScreen_.axisX.length();
    node.laidOut_ = true;
    node.canvas_ = &canvas;
    node.refreshParts();
    order_.push_back(&node);
    if (node.layout_ && node.layout_->isActiveAndEnabled()) node.layout_->arrange(node);
}

Graphic* UiLayout::raycast(Vec2 screen) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        RectTransform* rt = *it;
        if (!rt->canvas_->receivesEvents) continue;
        Graphic* g = rt->graphic_;
        if (g && g->raycastTarget && g->isActiveAndEnabled() && rt->containsScreenPoint(screen))
            return g;
    }
    return nullptr;
}

void UiLayout::forget(GameObject&) {
    // Cheaper than searching: the next pass rebuilds the list anyway.
    for (RectTransform* rt : order_)
        rt->laidOut_ = false;
    order_.clear();
}

}  // namespace engine
