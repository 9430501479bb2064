// Prefab: a named factory that builds a fresh object tree ("a copy of a template").
// Cheap to copy; an empty Prefab tests false. Copies remember the Prefab that made them, so a
// pool can make more of its first element.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
  public:
    // Fills in the root object it is given: components, children, field values.
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build);

    explicit operator bool() const { return static_cast<bool>(impl_); }
    const std::string& name() const;

    // Builds a copy in the current scene (or under parent, at its local origin). Created moments
    // of the copy run after the whole tree is built.
    GameObject* instantiate(Transform* parent = nullptr) const;
    // Builds a copy at a world pose.
    GameObject* instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    friend bool operator==(const Prefab& a, const Prefab& b) { return a.impl_ == b.impl_; }

  private:
    struct Impl {
        std::string name;
        Build build;
    };
    std::shared_ptr<const Impl> impl_;
};

}  // namespace engine
