// GameObject: a named node of a scene with a tag, a layer, an active flag, a transform, its
// components and its children (which it owns). Create one with World::createObject or a Prefab;
// remove one with World::destroy (deferred to the end of the frame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

inline constexpr std::string_view kUntagged = "Untagged";

namespace detail {
// Component named through a template parameter: a member template may then look into a
// component before Component.h is seen, since the type is only needed where it is instantiated.
template <class>
struct ComponentOf {
    using type = Component;
};
}  // namespace detail

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        ++hierarchyChanges_;
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Counts the changes to any object's children or name, in every world: while it stays the
    // same, a descendant found by its path of names is still the one found.
    static std::uint64_t hierarchyChanges() { return hierarchyChanges_; }
    // Counts the changes of any object's layer, in every world.
    static std::uint64_t layerChanges() { return layerChanges_; }

    // True from World::destroy until the object is freed at the end of the frame.
    bool isDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return world_; }
    // The template this object's tree was built from, if it is the root of a copy.
    const Prefab& prefab() const { return prefab_; }

    // Constructs T(args...) on this object. Its created moment runs at once when the object is
    // active (after the whole tree when inside a scene build or a template copy).
    template <class T, class... Args>
    T* addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Prefab;

    void attachComponent(std::unique_ptr<Component> c);
    void refreshActiveInHierarchy();

    World& world_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    Prefab prefab_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    static inline std::uint64_t hierarchyChanges_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attachComponent(std::move(owned));
    return raw;
}

// A type nothing derives from is matched by its exact type, far cheaper than a cast that
// misses; the interface asks for its element of every object each frame.
template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if constexpr (std::is_final_v<T>) {
            const typename detail::ComponentOf<T>::type& component = *c;
            if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (const auto& child : children_) {
        for (T* t : child->getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine

#include "engine/core/Component.h"
