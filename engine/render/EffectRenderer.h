// EffectRenderer: base of the components drawn as camera-facing, blended geometry (particles,
// trails, lines). Each frame the renderer asks every enabled one for its triangles in world
// space, seen from the camera being drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture;

struct EffectVertex {
    Vec3 position;  // world space
    Color color;
    Vec2 uv;
};

// What an effect needs of the camera to face it.
struct EffectView {
    Vec3 position;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

enum class EffectBlend { Alpha, Additive };

class EffectRenderer : public Component {
  public:
    ~EffectRenderer() override;

    EffectBlend blend = EffectBlend::Alpha;
    // Null: particles use a soft round sprite, trails and lines a plain colour.
    std::shared_ptr<Texture> texture;
    // Lower orders draw first. Marks on the ground (shadows) go under the rest, and effects of
    // one order, texture and blend draw together however many there are.
    int order = 0;

    // Appends whole triangles (three vertices each).
    virtual void appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const = 0;
    // True when the renderer's default soft sprite should stand in for a missing texture.
    virtual bool wantsSprite() const { return false; }

  protected:
    void onEnable() override;
    void onDisable() override;

    // Two triangles of a quad given by its corners in order around the edge.
    static void appendQuad(std::vector<EffectVertex>& out, const EffectVertex& a,
                           const EffectVertex& b, const EffectVertex& c, const EffectVertex& d);
    // A camera-facing ribbon through the points with per-point width and colour.
    static void appendRibbon(std::vector<EffectVertex>& out, const EffectView& view,
                             const std::vector<Vec3>& points, const std::vector<float>& widths,
                             const std::vector<Color>& colors);
};

}  // namespace engine
