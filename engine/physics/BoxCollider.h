// BoxCollider: a box of the given full size around a centre in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    ColliderShape shape() const override;

  private:
    Vec3 size_ = Vec3::one();
    Vec3 center_;
};

}  // namespace engine
