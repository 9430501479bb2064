// Model assembly and instantiation into objects with mesh renderers.
#include "engine/render/Model.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Collects parts in a list and builds an object tree from it. A part is accepted only if its
// parent's name is already listed, and instantiate walks the list in the same order, so a parent's
// object exists before its children need it.
Model& Model::add(ModelPart part) {
    if (!part.parent.empty() && std::none_of(parts_.begin(), parts_.end(), [&](const ModelPart& p) {
            return p.name == part.parent;
        }))
        throw std::invalid_argument("model part " + part.name + " names an unknown parent " +
                                    part.parent);
    parts_.push_back(std::move(part));
    return *this;
}

GameObject* Model::instantiate(const std::string& name, Transform* parent) const {
    GameObject* root = World::current().createObject(name, parent);
    std::unordered_map<std::string, Transform*> made;
    for (const ModelPart& part : parts_) {
        Transform* under = part.parent.empty() ? &root->transform() : made.at(part.parent);
        GameObject* o = World::current().createObject(part.name, under);
        o->transform().setLocalPosition(part.position);
        o->transform().setLocalRotation(part.rotation);
        o->transform().setLocalScale(part.scale);
        // A part without a mesh still gets its object, so other parts can hang from it.
        if (part.mesh) o->addComponent<MeshRenderer>(part.mesh, part.material);
        // When two parts share a name, parts listed after the second attach to the second.
        made[part.name] = &o->transform();
    }
    return root;
}

}  // namespace engine
