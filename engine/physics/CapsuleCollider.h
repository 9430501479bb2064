// CapsuleCollider: a capsule along one local axis; height is end to end, caps included.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }  // 0 x, 1 y, 2 z
    void setDirection(int axis);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vec3 center_;
};

}  // namespace engine
