// Scene: a named set of root objects, loaded and unloaded as a whole by the SceneManager.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
  public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // First root (or descendant, by "a/b" path under a root) with that name; nullptr if none.
    GameObject* find(std::string_view nameOrPath) const;

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
