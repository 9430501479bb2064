// UiSystem: the interface service's frame steps.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiSystem& UiSystem::current() {
    World& world = World::current();
    if (auto* ui = world.service<UiSystem>()) return *ui;
    // Pointer events read the frame's input, so the input service must run its beginFrame
    // first; the renderer's batch must exist before the render steps run, as adding a service
    // then would disturb the world's service loop.
    InputSystem::current();
    Batch2D::current();
    return world.addService<UiSystem>();
}

UiSystem* UiSystem::currentOrNull() {
    World* world = World::currentOrNull();
    return world ? world->service<UiSystem>() : nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::layoutNow() {
    layout_.run(canvases_);
}

void UiSystem::beginFrame() {
    if (drawing_) {
        layoutNow();
    } else {
        // Nothing will be drawn: only what takes pointer events needs its place on screen.
        touchable_.clear();
        for (Canvas* canvas : canvases_) {
            if (canvas->receivesEvents) touchable_.push_back(canvas);
        }
        layout_.run(touchable_);
    }
    events_.process(layout_);
}

void UiSystem::render() {
    if (!drawing_) return;
    layoutNow();
    // Meshes first: a text that adds glyphs may grow the atlas under texts built before it,
    // which then rebuild in the submitting pass, so the frame draws from one atlas.
    const auto& order = layout_.drawOrder();
    for (RectTransform* rt : order) {
        Graphic* g = rt->graphic();
        if (g && g->isActiveAndEnabled()) g->currentMesh();
    }
    Batch2D& batch = Batch2D::current();
    for (RectTransform* rt : order) {
        Graphic* g = rt->graphic();
        if (g && g->isActiveAndEnabled()) g->submit(batch);
    }
}

void UiSystem::objectDestroyed(GameObject& object) {
    layout_.forget(object);
    if (auto* canvas = object.getComponent<Canvas>()) removeCanvas(*canvas);
}

}  // namespace engine
