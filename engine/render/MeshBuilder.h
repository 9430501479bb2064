// MeshBuilder: assembles flat-shaded meshes face by face. Every triangle gets its own three
// vertices and its face normal, which gives the faceted low-poly look; an optional gentle
// brightness variation per face keeps large surfaces from looking flat-filled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
  public:
    // Each face's brightness is scaled by a value in [1 - amount, 1 + amount], chosen from
    // the seed and the face index (the same build gives the same colours).
    void setFaceVariation(float amount, std::uint32_t seed = 1);

    // Corners clockwise as seen from the front (the side the normal points to).
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 uvA = {}, Vec2 uvB = {},
                     Vec2 uvC = {});
    // Corners clockwise from the front; split along a-c.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    // The same, in whichever corner order makes the face look toward `facing`.
    void addTriangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 facing, Color color);
    void addQuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing, Color color);
    // Copies another mesh's triangles through a transform.
    void append(const Mesh& mesh, const Mat4& transform);
    // The mesh's vertices moved by transform (normals through its inverse transpose, so they stay
    // square to scaled faces) with their colours multiplied by tint, and its triangles, onto the
    // ends of vertices and indices: what every merge of placed meshes does.
    static void appendPlaced(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices,
                             const Mesh& mesh, const Mat4& transform, Color tint);

    std::size_t triangleCount() const { return indices_.size() / 3; }
    std::shared_ptr<Mesh> build() const;

  private:
    Color faceColor(Color color);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    float variation_ = 0.0f;
    std::uint32_t seed_ = 1;
    std::uint32_t faces_ = 0;
};

}  // namespace engine
