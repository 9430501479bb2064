// TrailRenderer: a ribbon left behind its moving object. Points are recorded after the frame's
// movement when the object has moved minVertexDistance, and fade out over `time` seconds of
// game time; the ribbon narrows and fades from the head to the tail.
#pragma once

#include <vector>

#include "engine/render/EffectRenderer.h"

namespace engine {

class RenderSystem;

class TrailRenderer : public EffectRenderer {
  public:
    float time = 0.6f;  // seconds a point stays
    float minVertexDistance = 0.15f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    bool emitting = true;  // off: no new points; the old ones still fade

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 position(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }

    void appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const override;

  protected:
    void onEnable() override;
    void lateUpdate() override;

  private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
    // Found once when enabled, where the base registers the trail: a world keeps its services
    // until it ends, and every trail asks it each frame whether effects are animated.
    const RenderSystem* renderSystem_ = nullptr;
    Vec3 head_;
    double now_ = 0.0;
};

}  // namespace engine
