// GroundHeightField: the height of static ground straight below a point, read from a grid laid
// over the ground's plan that lists, for every cell, the ground's triangles above or below it.
// For probes that only ever look down at ground that never moves (a course's road): a cell and
// a handful of triangles per probe, where a physics ray walks the broadphase and the mesh's tree
// (a few thousand instructions a ray). It is taken from the ground as it stands when built and
// knows nothing that moves: a body lying on the ground is not seen, nor a mesh moved later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class MeshCollider;

class GroundHeightField {
  public:
    // Metres along a side of a cell. The grid keeps to at most kMaxCells cells: wider ground gets
    // wider cells.
    static constexpr float kCellSize = 4.0f;
    static constexpr std::size_t kMaxCells = 1u << 20;

    // The triangles of triangle-mesh colliders, where their objects stand now. A convex hull or
    // a missing collider is refused with std::invalid_argument.
    explicit GroundHeightField(const std::vector<const MeshCollider*>& ground);
    // Triangles in world space: three vertex indices each; an index outside the vertex list or
    // a length that is no multiple of three is refused with std::invalid_argument.
    GroundHeightField(const std::vector<Vec3>& vertices, const std::vector<int>& triangles);

    // The height of the highest ground at most `depth` metres straight below `from` (where a ray
    // cast down from `from` meets the ground first), or nothing within that depth. Ground seen
    // edge-on from above (a wall) has no height.
    std::optional<float> heightBelow(Vec3 from, float depth) const;

  private:
    // A triangle seen from above: its first corner, its two edges from there and their heights.
    struct Plan {
        float x, z, y;
        float e1x, e1z, e1y;
        float e2x, e2z, e2y;
        float inverseArea;  // 1 / (e1 × e2) in the plan
    };

    void add(Vec3 a, Vec3 b, Vec3 c);
    void lay();
    // The cell's column and row of a point, clamped to the grid.
    int cellColumn(float x) const;
    int cellRow(float z) const;

    std::vector<Plan> triangles_;
    float minX_ = 0.0f, minZ_ = 0.0f, maxX_ = 0.0f, maxZ_ = 0.0f;
    float cell_ = kCellSize;
    int columns_ = 0, rows_ = 0;
    // Cell c's triangles are cellTriangles_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellTriangles_;
};

}  // namespace engine
