// Mesh data and its bounds.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Holds triangle data that is checked before it is accepted. The constructor goes through setData,
// so it applies the same checks, and an accepted change also refreshes the bounds and raises the
// version.
Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    setData(std::move(vertices), std::move(indices));
}

void Mesh::setData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    // Both checks run before any member changes, so a throw leaves the old data, bounds and
    // version in place.
    if (indices.size() % 3 != 0) throw std::invalid_argument("mesh indices must form triangles");
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) throw std::invalid_argument("mesh index past the last vertex");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    computeBounds();
    ++version_;
}

void Mesh::computeBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3{};
        return;
    }
    // Starting from a real vertex, not zero, keeps the origin out of the bounds of a distant mesh.
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y),
                      std::min(boundsMin_.z, v.position.z)};
        boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y),
                      std::max(boundsMax_.z, v.position.z)};
    }
}

}  // namespace engine
