// CapsuleCollider: forwards its capsule to the physics world.
#include "engine/physics/CapsuleCollider.h"

#include <stdexcept>
#include <string>

namespace engine {

// Setters store the new value before calling shapeChanged(), so a shape() call made during that
// notification already packs the current fields into its ColliderShape.
void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // The check precedes the assignment, so an axis such as 3 throws with direction_ unchanged and
    // no notification sent.
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("capsule direction must be 0, 1 or 2, not " +
                                    std::to_string(axis));
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
