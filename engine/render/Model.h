// Model: a low-poly model made of several meshes with their materials, each under its own
// child object (so wheels can spin and lights can be switched on their own). Instantiating
// builds the object tree; meshes and materials stay shared between the copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

struct ModelPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::string parent;  // name of an earlier part; empty: the model's root
};

class Model {
  public:
    // Throws std::invalid_argument when the parent part is not an earlier part.
    Model& add(ModelPart part);
    const std::vector<ModelPart>& parts() const { return parts_; }
    // A new object named `name` under `parent` (a root when null) with one child per part.
    GameObject* instantiate(const std::string& name, Transform* parent = nullptr) const;

  private:
    std::vector<ModelPart> parts_;
};

}  // namespace engine
