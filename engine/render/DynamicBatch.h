// DynamicBatch: the small opaque meshes a camera sees in one frame, gathered into one stream of
// world-space vertices per kind of material (lit or unlit, texture), so a crowd of small moving
// parts (a race's cars: bodies, lights, turning wheels, lamps) costs one draw per kind instead
// of one per part. It is gathered afresh every frame, so parts move, turn, switch on and off and
// change material exactly as when drawn one by one. Meshes above kMaxVertices are left to draw
// on their own: moving their vertices every frame would cost more than the draw they save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Material;
class Texture;

class DynamicBatch {
  public:
    static constexpr std::size_t kMaxVertices = 1024;

    struct Kind {
        bool unlit = false;
        std::shared_ptr<Texture> texture;  // null: plain colour
        std::vector<MeshVertex> vertices;  // world space, the material's colour multiplied in
        std::vector<std::uint32_t> indices;
    };

    // What add takes: a mesh of at most kMaxVertices vertices under an opaque material (null:
    // plain white). Blended meshes keep their own draws, in their own order.
    static bool accepts(const Mesh& mesh, const Material* material);
    // Empties every kind for the next frame, keeping their storage; a kind left empty for a
    // whole frame is dropped, so textures that are gone are let go.
    void clear();
    // The mesh placed in the world by model.
    void add(const Mesh& mesh, const Material* material, const Mat4& model);
    // In the order first added; a kind nothing was added to since clear() is empty.
    const std::vector<Kind>& kinds() const { return kinds_; }

  private:
    std::vector<Kind> kinds_;
};

}  // namespace engine
