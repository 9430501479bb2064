// What a collision report carries to the components of both objects involved.
// The pointers are valid for the duration of the callback only.
#pragma once

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Collider;
class RigidBody;
class GameObject;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // from the other collider toward this one
    float separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    RigidBody* rigidBody = nullptr;    // the body the other collider belongs to, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
