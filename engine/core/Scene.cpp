// Scene lookups.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Compares the text before the first slash with root names only. When several roots share that
// name, a child path missing under one is tried under the next.
GameObject* Scene::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->transform().find(nameOrPath.substr(slash + 1))) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace engine
