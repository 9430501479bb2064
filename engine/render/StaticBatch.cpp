// Merging static mesh renderers by material kind and ground square.
#include "engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Collects the enabled renderers under the given roots, groups them by this key, and appends each
// one's placed geometry to its group's batch before disabling it. Each batch then becomes a new
// object with its own mesh and material. Because the sources end up disabled, a second run over
// the same roots skips them.
struct Key {
    bool unlit;
    bool transparent;
    const Texture* texture;
    int cellX;
    int cellZ;
    // The map treats keys as equal when neither is less, so a field left out here would merge
    // renderers that differ in it.
    bool operator<(const Key& o) const {
        return std::tie(unlit, transparent, texture, cellX, cellZ) <
               std::tie(o.unlit, o.transparent, o.texture, o.cellX, o.cellZ);
    }
};

// Shares ownership of the texture, which the key holds only as a raw pointer.
struct Batch {
    std::shared_ptr<Texture> texture;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

void collect(GameObject& o, std::vector<MeshRenderer*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy()) return;
    for (MeshRenderer* r : o.getComponents<MeshRenderer>()) {
        if (r->enabled() && r->mesh && !r->mesh->indices().empty()) out.push_back(r);
    }
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->gameObject(), out);
}
}  // namespace

StaticBatch::Result StaticBatch::combine(const std::vector<GameObject*>& roots, float cellSize) {
    std::vector<MeshRenderer*> sources;
    // Roots must not contain one another, or the shared renderers are collected and merged twice.
    for (GameObject* root : roots) {
        if (root) collect(*root, sources);
    }
    std::map<Key, Batch> batches;
    for (MeshRenderer* r : sources) {
        const Material fallback;
        const Material& material = r->material ? *r->material : fallback;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        // The centre of the bounds picks the square, so a mesh across a border goes whole into
        // one.
        const Vec3 centre = model.transformPoint((mesh.boundsMin() + mesh.boundsMax()) * 0.5f);
        // floor keeps squares equal in size around zero: with cellSize 20, x = -5 gives -1, where
        // a plain cast would give 0. cellSize must not be zero.
        const Key key{material.unlit, material.transparent, material.texture.get(),
                      static_cast<int>(std::floor(centre.x / cellSize)),
                      static_cast<int>(std::floor(centre.z / cellSize))};
        Batch& batch = batches[key];
        batch.texture = material.texture;
        MeshBuilder::appendPlaced(batch.vertices, batch.indices, mesh, model, material.color);
        r->setEnabled(false);
    }
    World& world = World::current();
    for (auto& [key, batch] : batches) {
        auto material = std::make_shared<Material>();
        material->unlit = key.unlit;
        material->transparent = key.transparent;
        material->texture = batch.texture;
        world.createObject("StaticBatch")
            ->addComponent<MeshRenderer>(
                std::make_shared<Mesh>(std::move(batch.vertices), std::move(batch.indices)),
                std::move(material));
    }
    // The vectors were moved out, but the map's entries remain, so the count holds.
    return {static_cast<int>(sources.size()), static_cast<int>(batches.size())};
}

}  // namespace engine
