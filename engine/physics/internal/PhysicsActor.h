// PhysicsActor: one Bullet collision object standing for a body, a static collider or a trigger
// volume, with what the scene keeps of it between steps.
#pragma once

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

// One Bullet collision object: a body with its compound of colliders, a static collider, or a
// trigger volume (its own object so that it never pushes, moving with its body if it has one).
struct PhysicsActor {
    enum class Kind { Body, Static, Trigger };

    // What the catch-ups check of every actor, kept together at the front: a step checks some
    // 300 actors, a query every body, and most of them have not moved.
    Kind kind = Kind::Static;
    bool inWorld = false;
    int layer = 0;
    GameObject* anchor = nullptr;  // whose transform places the actor
    // The transform's change stamp when the pose below was read from it.
    std::uint64_t readStamp = ~std::uint64_t{0};
    // A static collider or trigger that stood still for some steps pins its anchor's transform
    // and drops out of the step's list: only a pinned transform's change brings it back.
    int stillSteps = 0;
    bool pinned = false;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;  // body: the compound
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btTriangleInfoMap> meshEdges;
    std::vector<Collider*> children;  // body: compound child index -> collider
    Collider* collider = nullptr;     // static or trigger
    RigidBody* body = nullptr;        // the body itself, or the body a trigger moves with
    Vec3 shapeOffset;                 // static or trigger: the collider centre, scaled
    Vec3 centerOfMass;                // body: object-local, without scale
    Vec3 lastPosition;                // the anchor pose last read or written
    // The anchor's world pose as last read from its transform: while readStamp holds, the pose
    // is still this one.
    Vec3 readPosition;
    Quat readRotation;
    Quat lastRotation;
    Vec3 stepPosition;  // the anchor position at the end of the last step
    Vec3 stepVelocity;  // linear velocity going into the step, for reports
    // The collision object's update revision when the step last worked out its bounds: while it
    // holds, nothing has moved or reshaped a kinematic body or a trigger since.
    int boundsRevision = -1;
    bool following = false;  // body placed by its transform (Bullet kinematic)
    bool shapeDirty = false;
    bool compound = false;  // body: several colliders or one off the centre of mass

    btRigidBody* rigidBody() const { return static_cast<btRigidBody*>(object.get()); }
    // Where the collision object stands while its anchor stands at this pose.
    btTransform objectPose(Vec3 position, Quat rotation) const {
        Vec3 offset = kind == Kind::Body ? centerOfMass : shapeOffset;
        return btTransform(toBt(rotation), toBt(position + rotation * offset));
    }
};

// The actor behind a Bullet object, or nullptr.
inline PhysicsActor* actorOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
