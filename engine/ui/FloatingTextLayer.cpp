// FloatingTextLayer: floating-text entries to pooled text elements, every frame.
#include "engine/ui/FloatingTextLayer.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/text/FloatingText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Text& FloatingTextLayer::pooled(std::size_t index) {
    while (pool_.size() <= index || !pool_[index]) {
        GameObject* o = world().createObject("FloatingText", &transform());
        // Placed from the canvas's bottom-left corner, but centred on its point: a text
        // hanging off to the right of it would leave the screen near the right edge.
        RectTransform& rect = RectTransform::of(*o);
        rect.place({0, 0}, {0, 0}, {600, 80});
        rect.setPivot({0.5f, 0.5f});
        auto* text = o->addComponent<Text>();
        text->raycastTarget = false;  // a pop-up never blocks a press
        text->setAlignment(TextAnchor::MiddleCenter);
        text->setWrap(false);
        if (pool_.size() <= index) {
            pool_.emplace_back(text);
        } else {
            pool_[index] = text;
        }
    }
    return *pool_[index];
}

void FloatingTextLayer::lateUpdate() {
    const Camera* camera = Camera::main();
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const auto& entries = FloatingText::current().entries();
    std::size_t shown = 0;
    for (const FloatingTextEntry& e : entries) {
        // Without a camera shown stays 0, so the loop below hides the whole pool.
        if (!camera) break;
        Vec3 screen = camera->worldToScreenPoint(e.position);
        if (screen.z <= 0.0f) continue;  // behind the camera
        // shown rises only for entries that get an element, so the places in use have no gaps.
        Text& text = pooled(shown++);
        text.gameObject().setActive(true);
        text.setText(e.text);
        text.setColor(e.color);
        text.setFontSize(e.size);
        // Screen pixels become canvas units: at a scale of 1.5, a screen x of 300 gives 200.
        RectTransform::of(text.gameObject()).setAnchoredPosition(Vec2{screen.x, screen.y} / scale);
    }
    for (std::size_t i = shown; i < pool_.size(); ++i) {
        if (pool_[i]) pool_[i]->gameObject().setActive(false);
    }
    visible_ = static_cast<int>(shown);
}

}  // namespace engine
