// Line points and their ribbon.
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

// Edits the point list and, on request, turns a copy of it into ribbon vertices: points go to
// world space first, then each gets a width and a colour for appendRibbon.
void LineRenderer::setPosition(int index, Vec3 point) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= points_.size())
        points_.resize(static_cast<std::size_t>(index) + 1);
    points_[static_cast<std::size_t>(index)] = point;
}

void LineRenderer::appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const {
    std::size_t n = points_.size();
    if (n < 2) return;
    std::vector<Vec3> pts = points_;
    if (!useWorldSpace) {
        Mat4 toWorld = transform().localToWorldMatrix();
        for (Vec3& p : pts)
            p = toWorld.transformPoint(p);
    }
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The early return above keeps n - 1 from being zero. Spacing goes by index, not distance:
        // with 5 points, point 1 gets t = 0.25.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        widths[i] = lerp(startWidth, endWidth, t);
        colors[i] = Color::lerp(startColor, endColor, t);
    }
    appendRibbon(out, view, pts, widths, colors);
}

}  // namespace engine
