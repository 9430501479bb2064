// Gathering a frame's small opaque meshes into world-space streams by material kind.
#include "engine/render/DynamicBatch.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

// Sorts meshes into kinds by lighting and texture, with each material's colour baked into the
// vertices so that parts of different colours share a draw.
bool DynamicBatch::accepts(const Mesh& mesh, const Material* material) {
    return mesh.vertices().size() <= kMaxVertices && !(material && material->transparent);
}

void DynamicBatch::clear() {
    // Runs before the emptying, so only kinds unused since the last clear go.
    std::erase_if(kinds_, [](const Kind& k) { return k.indices.empty(); });
    for (Kind& k : kinds_) {
        k.vertices.clear();
        k.indices.clear();
    }
}

void DynamicBatch::add(const Mesh& mesh, const Material* material, const Mat4& model) {
    // Stands in for a null material; m refers to it, so it must outlive the search.
    const Material plain;
    const Material& m = material ? *material : plain;
    auto kind = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
        return k.unlit == m.unlit && k.texture == m.texture;
    });
    if (kind == kinds_.end()) kind = kinds_.insert(kinds_.end(), Kind{m.unlit, m.texture, {}, {}});
    MeshBuilder::appendPlaced(kind->vertices, kind->indices, mesh, model, m.color);
}

}  // namespace engine
