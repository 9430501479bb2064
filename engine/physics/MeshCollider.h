// MeshCollider: either the convex hull of a point set (may move with a body) or a triangle mesh
// for static ground and roads, whose seams are smoothed so wheels do not bump over them.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  public:
    // A triangle mesh: three vertex indices per triangle. Static use only.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    // The convex hull of the points.
    void setConvexHull(std::vector<Vec3> points);
    bool convex() const { return convex_; }

    ColliderShape shape() const override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
