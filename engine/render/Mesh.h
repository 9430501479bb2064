// Mesh: triangles on the CPU (position, normal, colour, texture coordinate per vertex). The GL
// copy is made lazily by the renderer and refreshed when the version changes, so meshes can be
// built and inspected in headless runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
    Vec2 uv;
};

class Mesh {
  public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // Replaces the whole mesh; the renderer uploads it again before the next draw.
    void setData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    std::uint64_t version() const { return version_; }

    // Axis-aligned bounds of the vertex positions (both zero for an empty mesh).
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

  private:
    void computeBounds();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
