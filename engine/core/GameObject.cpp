// GameObject: layers, activation through the hierarchy, and attaching components.
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

// Keeps an object's effective activity equal to its own flag combined with its parent's, and tells
// the world when that value flips. setActive changes the own flag, and refreshActiveInHierarchy
// carries the result down the tree.
GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layerChanges_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this value alone, so when it is unchanged the whole subtree can be
    // skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        world_.objectActivated(*this);
    } else {
        world_.objectDeactivated(*this);
    }
    // By index: an enable step may add children.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActiveInHierarchy();
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Set before the world is told, since the component's world() and name() go through this
    // pointer.
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    world_.componentAttached(ref);
}

}  // namespace engine
