// Trail point recording, ageing and the ribbon.
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::onEnable() {
    EffectRenderer::onEnable();
    renderSystem_ = world().service<RenderSystem>();
    // A trail shown again after a jump must not draw a streak across the gap.
    points_.clear();
    head_ = transform().position();
    now_ = Time::time();
}

void TrailRenderer::lateUpdate() {
    now_ = Time::time();
    // A run that animates no effects records no points and draws none: it needs no head.
    if (!renderSystem_->effectsAnimated()) return;
    head_ = transform().position();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now_ - p.born >= time; }),
                  points_.end());
    if (!emitting) return;
    if (points_.empty() || Vec3::distance(points_.back().position, head_) >= minVertexDistance)
        points_.push_back({head_, now_});
}

void TrailRenderer::appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const {
    if (points_.empty()) return;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](Vec3 p, double born) {
        float age = time > 0.0f ? clamp01(static_cast<float>((now_ - born) / time)) : 1.0f;
        pts.push_back(p);
        widths.push_back(lerp(startWidth, endWidth, age));
        colors.push_back(Color::lerp(startColor, endColor, age));
    };
    // Head first (the object itself while emitting), then back in time.
    if (emitting && Vec3::distance(points_.back().position, head_) > 1e-4f) add(head_, now_);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        add(it->position, it->born);
    appendRibbon(out, view, pts, widths, colors);
}

}  // namespace engine
