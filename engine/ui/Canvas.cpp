// Canvas: registers with the interface service while enabled; screen scaling.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Starts at 1, so serial 0 means awake has not run.
std::uint64_t nextCanvasSerial = 1;
}

float Canvas::scaleFactor() const {
    float byWidth = static_cast<float>(Screen::width()) / kReferenceResolution.x;
    float byHeight = static_cast<float>(Screen::height()) / kReferenceResolution.y;
    // A zero screen size would reach log(0) below and give a scale that callers divide by.
    if (byWidth <= 0.0f || byHeight <= 0.0f) return 1.0f;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(byWidth, byHeight);
    float t = clamp01(matchWidthOrHeight);
    // Geometric blend: ratios 2 and 1 at t = 0.5 give about 1.41, not 1.5.
    return std::exp(std::log(byWidth) * (1.0f - t) + std::log(byHeight) * t);
}

void Canvas::awake() {
    serial_ = nextCanvasSerial++;
    RectTransform::of(gameObject());
}

void Canvas::onEnable() {
    UiSystem::current().addCanvas(*this);
}

void Canvas::onDisable() {
    // Without an interface service there is no registration to undo.
    if (auto* ui = UiSystem::currentOrNull()) ui->removeCanvas(*this);
}

}  // namespace engine
