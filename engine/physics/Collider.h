// Collider: the base of the shapes that take part in physics. A collider belongs to the nearest
// rigid body on its object or above it (several colliders make one compound body); a collider
// with no body above it is static. Tag and layer are those of its object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
struct PhysicsActor;

// What a collider asks the physics world to build, in the collider object's local space
// (unscaled; the object's scale is applied when the shape is built).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size = Vec3::one();                      // box: full extents
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule: end to end, including the caps
    int direction = 1;                            // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* points = nullptr;    // hull points, mesh vertices
    const std::vector<int>* triangles = nullptr;  // mesh: three vertex indices per triangle
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // The body this collider moves with, or nullptr for a static collider.
    RigidBody* attachedRigidBody() const;

    virtual ColliderShape shape() const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;
    // Shape parameters changed: the physics world rebuilds the shape before the next step.
    void shapeChanged();

  private:
    friend class BulletScene;

    PhysicsWorld* world_ = nullptr;  // set while the collider takes part in physics
    PhysicsActor* actor_ = nullptr;  // the physics object it is part of
    int childIndex_ = -1;            // its place in a compound body
    unsigned serial_ = 0;            // stable order for reports
    bool isTrigger_ = false;
    bool dirty_ = false;
};

}  // namespace engine
