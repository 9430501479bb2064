// GroundHeightField: laying the ground's triangles into the plan's grid, and reading a height.
#include "engine/physics/GroundHeightField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

namespace {
// Below this area in the plan (m²) a triangle stands edge-on to a vertical ray.
constexpr float kLeastArea = 1e-6f;
// How far outside its edges (as a share of the triangle) a point still counts as on it: the seam
// between two triangles belongs to both, so no ray slips through it.
constexpr float kEdgeSlack = 1e-5f;
}  // namespace

GroundHeightField::GroundHeightField(const std::vector<const MeshCollider*>& ground) {
    for (const MeshCollider* collider : ground) {
        if (!collider)
            throw std::invalid_argument("ground height field: a ground collider is missing");
        const ColliderShape shape = collider->shape();
        if (shape.kind != ColliderShape::Kind::TriangleMesh)
            throw std::invalid_argument("ground height field: " + collider->gameObject().name() +
                                        " is a convex hull, not a triangle mesh");
        const Transform& at = collider->transform();
        const std::vector<Vec3>& v = *shape.points;
        const std::vector<int>& t = *shape.triangles;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            add(at.transformPoint(v[t[i]]), at.transformPoint(v[t[i + 1]]),
                at.transformPoint(v[t[i + 2]]));
    }
    lay();
}

GroundHeightField::GroundHeightField(const std::vector<Vec3>& vertices,
                                     const std::vector<int>& triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("ground height field: triangle list length " +
                                    std::to_string(triangles.size()) + " is not a multiple of 3");
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            throw std::invalid_argument("ground height field: triangle index " +
                                        std::to_string(index) + " is outside the " +
                                        std::to_string(vertices.size()) + " vertices");
    }
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        add(vertices[triangles[i]], vertices[triangles[i + 1]], vertices[triangles[i + 2]]);
    lay();
}

void GroundHeightField::add(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const float area = e1.x * e2.z - e1.z * e2.x;
    if (std::fabs(area) < kLeastArea) return;
    triangles_.push_back({a.x, a.z, a.y, e1.x, e1.z, e1.y, e2.x, e2.z, e2.y, 1.0f / area});
}

// Each triangle goes into the cells its outline overlaps (a road's triangles lie long and thin
// across it, and on a bend their bounds cover several times the ground they hold), with the cell
// widened a little so a point on a seam finds both triangles beside it.
void GroundHeightField::lay() {
    if (triangles_.empty()) return;
    minX_ = minZ_ = INFINITY;
    maxX_ = maxZ_ = -INFINITY;
    for (const Plan& p : triangles_) {
        minX_ = std::min({minX_, p.x, p.x + p.e1x, p.x + p.e2x});
        minZ_ = std::min({minZ_, p.z, p.z + p.e1z, p.z + p.e2z});
        maxX_ = std::max({maxX_, p.x, p.x + p.e1x, p.x + p.e2x});
        maxZ_ = std::max({maxZ_, p.z, p.z + p.e1z, p.z + p.e2z});
    }
    const float width = maxX_ - minX_, depth = maxZ_ - minZ_;
    cell_ = std::max(kCellSize, std::sqrt(width * depth / static_cast<float>(kMaxCells)));
    columns_ = static_cast<int>(width / cell_) + 1;
    rows_ = static_cast<int>(depth / cell_) + 1;
    while (static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) > kMaxCells) {
        cell_ *= 1.5f;
        columns_ = static_cast<int>(width / cell_) + 1;
        rows_ = static_cast<int>(depth / cell_) + 1;
    }
    const float slack = cell_ * 1e-3f;
    auto eachCell = [&](const Plan& p, auto&& visit) {
        const float xs[3] = {p.x, p.x + p.e1x, p.x + p.e2x};
        const float zs[3] = {p.z, p.z + p.e1z, p.z + p.e2z};
        // The inside of every edge lies to its left, going round as the corners are given, when
        // the triangle turns that way in the plan; else to its right.
        const float side = p.inverseArea > 0.0f ? 1.0f : -1.0f;
        auto outside = [&](float x0, float z0, float x1, float z1) {
            for (int e = 0; e < 3; ++e) {
                const float ax = xs[e], az = zs[e];
                const float dx = xs[(e + 1) % 3] - ax, dz = zs[(e + 1) % 3] - az;
                auto in = [&](float x, float z) {
                    return side * (dx * (z - az) - dz * (x - ax)) >= 0;
                };
                if (!in(x0, z0) && !in(x1, z0) && !in(x0, z1) && !in(x1, z1)) return true;
            }
            return false;
        };
        const int c0 = cellColumn(std::min({xs[0], xs[1], xs[2]}));
        const int c1 = cellColumn(std::max({xs[0], xs[1], xs[2]}));
        const int r0 = cellRow(std::min({zs[0], zs[1], zs[2]}));
        const int r1 = cellRow(std::max({zs[0], zs[1], zs[2]}));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const float x0 = minX_ + static_cast<float>(c) * cell_ - slack;
                const float z0 = minZ_ + static_cast<float>(r) * cell_ - slack;
                if (!outside(x0, z0, x0 + cell_ + 2 * slack, z0 + cell_ + 2 * slack))
                    visit(r * columns_ + c);
            }
        }
    };
    // Counted first, then filled: one list for the whole grid.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const Plan& p : triangles_)
        eachCell(p, [&](int cell) { ++cellStart_[cell + 1]; });
    for (std::size_t i = 1; i < cellStart_.size(); ++i)
        cellStart_[i] += cellStart_[i - 1];
    cellTriangles_.resize(cellStart_.back());
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t t = 0; t < triangles_.size(); ++t)
        eachCell(triangles_[t],
                 [&](int cell) { cellTriangles_[filled[cell]++] = static_cast<std::uint32_t>(t); });
}

int GroundHeightField::cellColumn(float x) const {
    return std::clamp(static_cast<int>((x - minX_) / cell_), 0, columns_ - 1);
}

int GroundHeightField::cellRow(float z) const {
    return std::clamp(static_cast<int>((z - minZ_) / cell_), 0, rows_ - 1);
}

std::optional<float> GroundHeightField::heightBelow(Vec3 from, float depth) const {
    if (triangles_.empty() ||
        !(from.x >= minX_ && from.x <= maxX_ && from.z >= minZ_ && from.z <= maxZ_))
        return std::nullopt;
    const int cell = cellRow(from.z) * columns_ + cellColumn(from.x);
    const float lowest = from.y - depth;
    std::optional<float> best;
    for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        const Plan& p = triangles_[cellTriangles_[i]];
        const float dx = from.x - p.x, dz = from.z - p.z;
        // The point's place on the triangle: from the first corner, u along e1 and v along e2.
        const float u = (dx * p.e2z - dz * p.e2x) * p.inverseArea;
        const float v = (p.e1x * dz - p.e1z * dx) * p.inverseArea;
        if (u < -kEdgeSlack || v < -kEdgeSlack || u + v > 1.0f + kEdgeSlack) continue;
        const float y = p.y + u * p.e1y + v * p.e2y;
        if (y > from.y || y < lowest || (best && y <= *best)) continue;
        best = y;
    }
    return best;
}

}  // namespace engine
