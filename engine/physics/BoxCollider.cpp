// BoxCollider: forwards its box to the physics world.
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
