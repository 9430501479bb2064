// MeshCollider: checks and keeps its mesh or hull points for the physics world.
#include "engine/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

namespace engine {

// The whole list is checked before any member changes, so a throw leaves the previous shape in
// place.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("mesh triangle list length " +
                                    std::to_string(triangles.size()) + " is not a multiple of 3");
    for (int index : triangles) {
        // The negative test must come first, because a cast to size_t would hide the sign.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            throw std::invalid_argument("mesh triangle index " + std::to_string(index) +
                                        " is outside the vertex list");
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    convex_ = false;
    shapeChanged();
}

void MeshCollider::setConvexHull(std::vector<Vec3> points) {
    vertices_ = std::move(points);
    triangles_.clear();
    convex_ = true;
    shapeChanged();
}

// The result borrows the collider's own vectors instead of copying them, so its pointers must not
// outlive the collider, and their contents change with the next setMesh or setConvexHull.
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    s.points = &vertices_;
    s.triangles = &triangles_;
    return s;
}

}  // namespace engine
