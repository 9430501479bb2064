// Flat-shaded triangle assembly.
#include "engine/render/MeshBuilder.h"

#include <utility>

namespace engine {

namespace {
// Small integer hash (one round of a 32-bit mixer): stable face shades without a generator.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
}  // namespace

void MeshBuilder::setFaceVariation(float amount, std::uint32_t seed) {
    variation_ = clamp(amount, 0.0f, 0.5f);
    seed_ = seed;
}

// Takes a face number even when variation is off, so a face's shade depends on how many faces came
// before it, and inserting one earlier reshuffles the shades after it.
Color MeshBuilder::faceColor(Color color) {
    std::uint32_t face = faces_++;
    if (variation_ <= 0.0f) return color;
    // The low 16 bits of the hash become 0 to 1, then a factor around 1: with a variation of 0.1,
    // a unit of 0.75 gives k = 1.05.
    float unit = static_cast<float>(mix(face * 2654435761U ^ seed_) & 0xffffU) / 65535.0f;
    float k = 1.0f + variation_ * (unit * 2.0f - 1.0f);
    return {clamp01(color.r * k), clamp01(color.g * k), clamp01(color.b * k), color.a};
}

void MeshBuilder::addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
    Vec3 normal = Vec3::cross(b - a, c - a).normalized();
    Color shade = faceColor(color);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, normal, shade, uvA});
    vertices_.push_back({b, normal, shade, uvB});
    vertices_.push_back({c, normal, shade, uvC});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // Both halves share one shade so a quad reads as one face.
    Color shade = faceColor(color);
    // The shade is already varied, so variation is switched off while addTriangle runs its own
    // faceColor; otherwise each half would be scaled again and the diagonal would show.
    float saved = variation_;
    variation_ = 0.0f;
    addTriangle(a, b, c, shade, {0, 1}, {0, 0}, {1, 0});
    addTriangle(a, c, d, shade, {0, 1}, {1, 0}, {1, 1});
    variation_ = saved;
}

void MeshBuilder::addTriangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 facing, Color color) {
    // Exchanging two corners reverses the winding and so flips the normal; a face exactly edge-on
    // to facing keeps its order.
    if (Vec3::dot(Vec3::cross(b - a, c - a), facing) < 0.0f) std::swap(b, c);
    addTriangle(a, b, c, color);
}

void MeshBuilder::addQuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing, Color color) {
    // Swapping b and d reverses the winding but keeps the split along a-c. Only the half a, b, c
    // is tested, so the corners should lie roughly in one plane.
    if (Vec3::dot(Vec3::cross(b - a, c - a), facing) < 0.0f) std::swap(b, d);
    addQuad(a, b, c, d, color);
}

void MeshBuilder::append(const Mesh& mesh, const Mat4& transform) {
    appendPlaced(vertices_, indices_, mesh, transform, Color::white());
    // Appended triangles count as faces too, so faces added later get fresh numbers.
    faces_ += static_cast<std::uint32_t>(mesh.triangleCount());
}

void MeshBuilder::appendPlaced(std::vector<MeshVertex>& vertices,
                               std::vector<std::uint32_t>& indices, const Mesh& mesh,
                               const Mat4& transform, Color tint) {
    const Mat4 inverse = transform.inverse();
    // Must be read before the vertices are pushed: with 6 vertices already there, the mesh's index
    // 2 becomes 8.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : mesh.vertices()) {
        const Vec3 n = v.normal;
        // The inverse is read with its indices exchanged, which applies its transpose without
        // building another matrix.
        const Vec3 normal{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                          inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                          inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z};
        vertices.push_back(
            {transform.transformPoint(v.position), normal.normalized(), v.color * tint, v.uv});
    }
    for (std::uint32_t i : mesh.indices())
        indices.push_back(base + i);
}

std::shared_ptr<Mesh> MeshBuilder::build() const {
    // Copies both lists, so the builder can go on adding faces without touching meshes already
    // built.
    return std::make_shared<Mesh>(vertices_, indices_);
}

}  // namespace engine
