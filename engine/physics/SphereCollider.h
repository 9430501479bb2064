// SphereCollider: a sphere of the given radius around a centre in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
    Vec3 center_;
};

}  // namespace engine
