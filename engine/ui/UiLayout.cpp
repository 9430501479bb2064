// UiLayout: fitting, rectangles, screen placement and draw order of the interface.
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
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

// Parts::flags
constexpr std::uint32_t kFits = 1, kFitsWidth = 2, kFitsHeight = 4, kArranges = 8;
constexpr int kAlignmentShift = 4;
}  // namespace

bool UiLayout::placeRoot(Root& root) {
    Canvas& canvas = *root.canvas;
    CanvasCache& cache = caches_[root.cache];
    // The canvas's own element is the cached one while the object keeps its components.
    const GameObject& object = canvas.gameObject();
    RectTransform& rt = cache.object == &object && cache.components == object.components().size()
                            ? *cache.elements.front().rt
                            : RectTransform::of(canvas.gameObject());
    root.element = &rt;
    if (canvas.mode == CanvasMode::ScreenSpace) {
        if (cache.screenWidth != Screen::width() || cache.screenHeight != Screen::height() ||
            !sameBits(cache.match, canvas.matchWidthOrHeight) ||
            cache.scaleMode != canvas.scaleMode) {
            cache.screenWidth = Screen::width();
            cache.screenHeight = Screen::height();
            cache.match = canvas.matchWidthOrHeight;
            cache.scaleMode = canvas.scaleMode;
            cache.scale = canvas.scaleFactor();
        }
        float s = cache.scale;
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
        Root root{canvas, cacheFor(*canvas), nullptr, 0.0f, {}, {}};
        if (placeRoot(root)) roots_.push_back(root);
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
        CanvasCache& cache = caches_[root.cache];
        Change change = compare(cache, root);
        if (change != Change::Other && cache.settled) {
            if (!sameBits(cache.placement, root.placement)) replace(cache, root);
            if (change == Change::Moved) relayoutMoved(cache);
            for (const Element& e : cache.elements) {
                e.rt->laidOut_ = true;
                order_.push_back(e.rt);
            }
            continue;
        }
        layOut(root);
        // Sizes follow from sizes, so a pass that found them as the last one left them and
        // kept them would keep them again.
        cache.settled = change != Change::Other && compare(cache, root) != Change::Other;
        record(cache, root);
    }
}

void UiLayout::layOut(const Root& root) {
    RectTransform& rt = *root.element;
    walk_.clear();
    fitOrder_.clear();
    collect(rt, 0);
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
    for (std::size_t i = 1; i < walk_.size(); ++i) {
        layoutNode(*walk_[i].node, *walk_[walk_[i].parent].node, *root.canvas);
        order_.push_back(walk_[i].node);
    }
}

// Fitting and placing change sizes and positions only, never which elements there are: one
// walk of the tree serves both.
void UiLayout::collect(RectTransform& node, std::uint32_t parent) {
    auto self = static_cast<std::uint32_t>(walk_.size());
    walk_.push_back({&node, parent});
    const Transform& t = node.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* rt = child.getComponent<RectTransform>()) collect(*rt, self);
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
    place(node, parent.toScreen_);
    node.laidOut_ = true;
    node.canvas_ = &canvas;
    node.refreshParts();
    if (node.layout_ && node.layout_->isActiveAndEnabled()) node.layout_->arrange(node);
}

void UiLayout::place(RectTransform& node, const Affine2& frame) {
    const Transform& t = node.transform();
    Vec3 scale = t.localScale();
    Quat rotation = t.localRotation();
    Vec2 axisX{scale.x, 0}, axisY{0, scale.y};
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f) {
        Vec3 rx = rotation * Vec3{scale.x, 0, 0};
        Vec3 ry = rotation * Vec3{0, scale.y, 0};
        axisX = {rx.x, rx.y};
        axisY = {ry.x, ry.y};
    }
    node.toScreen_ = {frame.apply(node.writtenLocalPosition_), frame.applyVector(axisX),
                      frame.applyVector(axisY)};
    node.pixelsPerUnit_ = node.toScreen_.axisX.length();
}

UiLayout::Shape UiLayout::shapeOf(const RectTransform& rt) {
    static_assert(sizeof(Shape) == 12 * sizeof(float), "compared as a whole, so no padding");
    return {rt.anchorMin_, rt.anchorMax_, rt.pivot_, rt.sizeDelta_, rt.localRect_};
}

UiLayout::Parts UiLayout::partsOf(const RectTransform& rt) {
    static_assert(sizeof(Parts) == sizeof(std::uint64_t) + 6 * sizeof(float),
                  "compared as a whole, so no padding");
    Parts p{};
    if (rt.fitter_ && rt.fitter_->isActiveAndEnabled()) {
        p.flags = kFits | (rt.fitter_->fitWidth ? kFitsWidth : 0) |
                  (rt.fitter_->fitHeight ? kFitsHeight : 0);
        if (rt.graphic_) p.content = rt.graphic_->revision();
    }
    if (rt.layout_ && rt.layout_->isActiveAndEnabled()) {
        const HorizontalLayout& row = *rt.layout_;
        p.flags |= kArranges | static_cast<std::uint32_t>(row.childAlignment) << kAlignmentShift;
        p.spacing = row.spacing;
        p.padding[0] = row.padding.left;
        p.padding[1] = row.padding.right;
        p.padding[2] = row.padding.top;
        p.padding[3] = row.padding.bottom;
    }
    return p;
}

UiLayout::Pose UiLayout::poseOf(const RectTransform& rt, const Transform& t) {
    static_assert(sizeof(Pose) == 12 * sizeof(float), "compared as a whole, so no padding");
    return {rt.anchoredPosition_, t.localPosition(), t.localScale(), t.localRotation()};
}

// Each element is read only once its parent's entries showed it is still there, active and
// with the same components (the parts it had are then the ones it has).
UiLayout::Change UiLayout::compare(const CanvasCache& cache, const Root& root) {
    moved_.clear();
    const GameObject& object = root.canvas->gameObject();
    // The canvas's size is its own element's size delta, compared with the rest of it.
    if (cache.object != &object || cache.components != object.components().size())
        return Change::Other;
    const Child* entry = cache.children.data();
    for (std::size_t i = 0; i < cache.elements.size(); ++i) {
        const Element& e = cache.elements[i];
        const Transform& t = *e.transform;
        if (t.childCount() != e.children) return Change::Other;
        for (std::size_t k = 0; k < e.children; ++k, ++entry) {
            const GameObject& child = t.child(k)->gameObject();
            bool active = child.activeSelf();
            if (&child != entry->object || active != (entry->active != 0) ||
                (active && child.components().size() != entry->components)) {
                return Change::Other;
            }
        }
        const RectTransform& rt = *e.rt;
        if (!sameBits(shapeOf(rt), e.shape)) return Change::Other;
        // Parts are those of the last pass (the components are the same), so none then none now.
        if ((rt.fitter_ || rt.layout_) && !sameBits(partsOf(rt), e.parts)) return Change::Other;
        if (i > 0 && !sameBits(poseOf(rt, t), e.pose)) {
            // A row puts its children back in their places: moving one changes the row's pass.
            if (cache.elements[e.parent].parts.flags & kArranges) return Change::Other;
            moved_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return moved_.empty() ? Change::None : Change::Moved;
}

void UiLayout::record(CanvasCache& cache, const Root& root) const {
    const GameObject& object = root.canvas->gameObject();
    cache.object = &object;
    cache.components = object.components().size();
    cache.placement = root.placement;
    cache.elements.clear();
    cache.children.clear();
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        RectTransform& rt = *walk_[i].node;
        const Transform& t = rt.transform();
        for (std::size_t k = 0; k < t.childCount(); ++k) {
            const GameObject& child = t.child(k)->gameObject();
            bool active = child.activeSelf();
            cache.children.push_back(
                {&child, active ? static_cast<std::uint32_t>(child.components().size()) : 0u,
                 active ? 1u : 0u});
        }
        cache.elements.push_back({&rt, &t, walk_[i].parent,
                                  static_cast<std::uint32_t>(t.childCount()), shapeOf(rt),
                                  partsOf(rt), poseOf(rt, t)});
    }
}

void UiLayout::replace(CanvasCache& cache, const Root& root) {
    RectTransform& rt = *cache.elements.front().rt;
    rt.toScreen_ = root.placement;
    rt.pixelsPerUnit_ = root.placement.axisX.length();
    for (std::size_t i = 1; i < cache.elements.size(); ++i) {
        const Element& e = cache.elements[i];
        place(*e.rt, cache.elements[e.parent].rt->toScreen_);
    }
    cache.placement = root.placement;
}

// The canvas was settled: its sizes and the other elements' places stand, and a moved element
// takes its new place (a move through its Transform taken over) as a whole pass would give it.
void UiLayout::relayoutMoved(CanvasCache& cache) {
    std::uint32_t end = 0;
    for (std::uint32_t first : moved_) {
        if (first < end) continue;  // inside one laid out again already
        end = first + 1;
        while (end < cache.elements.size() && cache.elements[end].parent >= first)
            ++end;
        for (std::uint32_t i = first; i < end; ++i) {
            Element& e = cache.elements[i];
            layoutNode(*e.rt, *cache.elements[e.parent].rt, *cache.canvas);
            e.pose = poseOf(*e.rt, *e.transform);
        }
    }
}

std::size_t UiLayout::cacheFor(Canvas& canvas) {
    for (std::size_t i = 0; i < caches_.size(); ++i) {
        if (caches_[i].canvas == &canvas) return i;
    }
    caches_.push_back({});
    caches_.back().canvas = &canvas;
    return caches_.size() - 1;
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

void UiLayout::forget(GameObject& object) {
    // Cheaper than searching: the next pass rebuilds the list anyway.
    for (RectTransform* rt : order_)
        rt->laidOut_ = false;
    order_.clear();
    // Every element of a cached canvas but its own is one of the children listed.
    std::erase_if(caches_, [&](const CanvasCache& cache) {
        return cache.object == &object ||
               std::any_of(cache.children.begin(), cache.children.end(),
                           [&](const Child& c) { return c.object == &object; });
    });
}

}  // namespace engine
