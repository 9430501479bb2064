// Registration and the shared quad and ribbon geometry of effect renderers.
#include "engine/render/EffectRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Keeps effect renderers registered with the render system while enabled, and builds the triangles
// they share. Ribbons are made of quads, and quads of two triangles, appended to the caller's
// vertex list. The destructor unregisters through the global lookup, which may find no render
// system, rather than through the component's world.
EffectRenderer::~EffectRenderer() {
    if (RenderSystem* rs = RenderSystem::currentOrNull()) rs->unregisterEffect(this);
}

void EffectRenderer::onEnable() {
    world().ensureService<RenderSystem>().registerEffect(this);
}

void EffectRenderer::onDisable() {
    if (RenderSystem* rs = world().service<RenderSystem>()) rs->unregisterEffect(this);
}

void EffectRenderer::appendQuad(std::vector<EffectVertex>& out, const EffectVertex& a,
                                const EffectVertex& b, const EffectVertex& c,
                                const EffectVertex& d) {
    // Corners must go around the outline, since both triangles share the a to c diagonal.
    out.insert(out.end(), {a, b, c, a, c, d});
}

void EffectRenderer::appendRibbon(std::vector<EffectVertex>& out, const EffectView& view,
                                  const std::vector<Vec3>& points, const std::vector<float>& widths,
                                  const std::vector<Color>& colors) {
    std::size_t n = points.size();
    // One point has no direction to follow. Widths and colours are read by point index, so both
    // need at least as many entries as points.
    if (n < 2) return;
    auto side = [&](std::size_t i) {
        Vec3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        Vec3 toCamera = view.position - points[i];
        Vec3 s = Vec3::cross(along, toCamera).normalized();
        // Coincident neighbours or a ribbon running straight at the camera leave no sideways
        // direction; the camera's right stands in.
        if (s.sqrLength() == 0.0f) s = view.right;
        return s * (widths[i] * 0.5f);
    };
    Vec3 prevSide = side(0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec3 nextSide = side(i + 1);
        float v0 = static_cast<float>(i) / static_cast<float>(n - 1);
        float v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        appendQuad(out, {points[i] - prevSide, colors[i], {0, v0}},
                   {points[i + 1] - nextSide, colors[i + 1], {0, v1}},
                   {points[i + 1] + nextSide, colors[i + 1], {1, v1}},
                   {points[i] + prevSide, colors[i], {1, v0}});
        // Reusing the side makes neighbouring quads share an edge, so bends show no gaps.
        prevSide = nextSide;
    }
}

}  // namespace engine
