// Building copies of templates. The created moments of a copy wait until the whole tree
// exists and stands at its final pose, so a component can find its siblings and children.
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Prefab::Prefab(std::string name, Build build)
    : impl_(std::make_shared<const Impl>(Impl{std::move(name), std::move(build)})) {}

const std::string& Prefab::name() const {
    static const std::string kEmpty;
    return impl_ ? impl_->name : kEmpty;
}

GameObject* Prefab::instantiate(Transform* parent) const {
    if (!impl_) {
        Log::error("instantiate called with an empty template");
        return nullptr;
    }
    World& world = World::current();
    world.beginConstruction();
    GameObject* root = world.createObject(impl_->name, parent);
    root->prefab_ = *this;
    try {
        if (impl_->build) impl_->build(*root);
    } catch (const std::exception& e) {
        Log::error("template \"" + impl_->name + "\" failed to build: " + e.what());
    }
    world.endConstruction();
    return root;
}

GameObject* Prefab::instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    if (!impl_) {
        Log::error("instantiate called with an empty template");
        return nullptr;
    }
    World& world = World::current();
    world.beginConstruction();
    GameObject* root = instantiate(parent);
    root->transform().setPositionAndRotation(position, rotation);
    world.endConstruction();
    return root;
}

}  // namespace engine
