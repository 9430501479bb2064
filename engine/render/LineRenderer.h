// LineRenderer: a camera-facing line through a list of points, in world space or in its
// object's space; width and colour run from the first point to the last.
#pragma once

#include <vector>

#include "engine/render/EffectRenderer.h"

namespace engine {

class LineRenderer : public EffectRenderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    // Grows the list when the index is past its end (new points at the origin).
    void setPosition(int index, Vec3 point);
    void setPositionCount(int count) {
        points_.resize(static_cast<std::size_t>(std::max(count, 0)));
    }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 position(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    const std::vector<Vec3>& positions() const { return points_; }

    void appendGeometry(const EffectView& view, std::vector<EffectVertex>& out) const override;

  private:
    std::vector<Vec3> points_;
};

}  // namespace engine
