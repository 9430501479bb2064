// BulletScene: building Bullet objects from colliders and bodies, applying body settings and
// adding them to the world and taking them out of it.
#include "engine/physics/internal/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

namespace {

// Our collision groups sit above Bullet's reserved filter bits (1 to 32).
constexpr int kStaticGroup = 1 << 6;
constexpr int kBodyGroup = 1 << 7;
constexpr int kTriggerGroup = 1 << 8;
// Every object added below uses this as its mask, so the groups by themselves never rule out a
// pair among statics, bodies and triggers.
constexpr int kAllGroups = kStaticGroup | kBodyGroup | kTriggerGroup;

// Bullet's damping keeps (1 - d)^dt of the velocity; drag keeps 1 / (1 + drag * dt) per step.
btScalar dampingForDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = FrameClock::kFixedDeltaTime;
    // Setting (1 - d)^dt equal to 1 / (1 + drag * dt) and solving for d gives this power. With a
    // dt of 0.02 and a drag of 1, d is 1 - 1.02^-50, about 0.63, and one step then keeps 0.37^0.02
    // = 0.98 of the velocity, which is 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Serves only as a weight for the centre of mass in rebuildBody. Scale is taken as absolute, so a
// mirrored collider does not get a negative weight.
float shapeVolume(const ColliderShape& s, Vec3 scale) {
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::fabs(s.size.x * s.size.y * s.size.z) * a.x * a.y * a.z;
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * std::max({a.x, a.y, a.z});
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            float r = s.radius * std::max({a.x, a.y, a.z});
            return 3.14159f * r * r * std::max(s.height, 2.0f * s.radius);
        }
        default:
            // Hulls and meshes have no volume here. rebuildBody raises the zero to a tiny weight,
            // so beside a box they hardly count, while a body made only of them gets the plain
            // average of their centres.
            return 0.0f;
    }
}

}  // namespace

// Colliders are settled first and body shapes second, so a body that gains five colliders in one
// go is rebuilt once. Returns whether anything was attached again or rebuilt.
bool BulletScene::applyChanges() {
    bool changed = false;
    // Attaching may mark more colliders (a body's own), so work from a snapshot each round.
    while (!dirty_.empty()) {
        changed = true;
        std::vector<Collider*> batch;
        batch.swap(dirty_);
        for (Collider* c : batch) {
            if (!c->dirty_) continue;
            // Cleared before the work, so that a mark made while detach and attach run is not
            // wiped out afterwards.
            c->dirty_ = false;
            detach(*c);
            attach(*c);
        }
    }
    if (shapesDirty_) {
        shapesDirty_ = false;
        for (PhysicsActor* a : bodies_) {
            if (!a->shapeDirty) continue;
            rebuildBody(*a);
            changed = true;
        }
    }
    return changed;
}

// Joins a solid collider to the nearest body at or above it in the hierarchy. A trigger, or a
// solid with no such body, gets an actor of its own.
void BulletScene::attach(Collider& c) {
    RigidBody* owner = nullptr;
    for (Transform* t = &c.transform(); t && !owner; t = t->parent()) {
        for (RigidBody* b : t->gameObject().getComponents<RigidBody>()) {
            // A RigidBody without an actor is passed over, and the search goes on with the
            // object's other bodies and then its parents.
            if (b->actor_) {
                owner = b;
                break;
            }
        }
    }
    if (owner && !c.isTrigger()) {
        PhysicsActor& body = *owner->actor_;
        c.actor_ = &body;
        // Holds only until rebuildBody numbers the children again; a detach before then can shift
        // the list.
        c.childIndex_ = static_cast<int>(body.children.size());
        body.children.push_back(&c);
        markShapeDirty(body);
        return;
    }
    auto actor = std::make_unique<PhysicsActor>();
    actor->kind = c.isTrigger() ? PhysicsActor::Kind::Trigger : PhysicsActor::Kind::Static;
    actor->collider = &c;
    // A trigger below a body still records that body here, though its shape stays out of the
    // body's. For a static this is null.
    actor->body = owner;
    actor->anchor = &c.gameObject();
    actor->layer = c.gameObject().layer();
    Vec3 scale = c.transform().lossyScale();
    // Must come before the flags are worked out, because building a triangle mesh is what fills
    // meshEdges.
    actor->shape = buildShape(*actor, c, scale);
    // buildShape leaves the collider's centre out, so it is kept here with its signed scale: a
    // centre of (1, 0, 0) under a scale of -2 in x lies at (-2, 0, 0).
    actor->shapeOffset = Vec3::scale(c.shape().center, scale);
    actor->object = std::make_unique<btCollisionObject>();
    actor->object->setCollisionShape(actor->shape.get());
    // The actor lives on the heap, so this pointer stays good when ownership moves into actors_.
    actor->object->setUserPointer(actor.get());
    actor->object->setFriction(0.6f);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Bullet calls the contact-added callback only for contacts where an object carries this flag.
    if (actor->meshEdges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    actor->object->setCollisionFlags(flags);
    // Triggers stay awake so that a resting body inside keeps being seen.
    actor->object->forceActivationState(c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    actor->lastPosition = c.transform().position();
    actor->lastRotation = c.transform().rotation();
    actor->object->setWorldTransform(actor->objectPose(actor->lastPosition, actor->lastRotation));
    c.actor_ = actor.get();
    c.childIndex_ = 0;
    addToWorld(*actor);
    // Comes last, since the local pointer is empty once ownership has moved.
    adopt(std::move(actor));
}

// Does nothing more for a collider that has no actor. A body outlives the loss of a child and is
// only marked for rebuilding, while a static or trigger actor exists for this one collider and is
// destroyed with it.
void BulletScene::detach(Collider& c) {
    PhysicsActor* actor = c.actor_;
    c.actor_ = nullptr;
    c.childIndex_ = -1;
    if (!actor) return;
    if (actor->kind == PhysicsActor::Kind::Body) {
        std::erase(actor->children, &c);
        markShapeDirty(*actor);
    } else {
        destroyActor(actor);
    }
}

void BulletScene::adopt(std::unique_ptr<PhysicsActor> actor) {
    // The raw pointers are listed before the move below empties the argument. actors_ is the
    // owner; the other lists only refer to it.
    if (actor->kind == PhysicsActor::Kind::Body) bodies_.push_back(actor.get());
    if (actor->kind == PhysicsActor::Kind::Trigger) triggers_.push_back(actor.get());
    countOnLayer(*actor, 1);
    actors_.push_back(std::move(actor));
    stepListStale_ = true;
}

void BulletScene::countOnLayer(const PhysicsActor& actor, int change) {
    // Bodies are left out of the counts, so the two layer masks speak of statics and triggers
    // alone. Ray casts use them to skip whole groups that cannot be hit.
    if (actor.kind == PhysicsActor::Kind::Body) return;
    const bool isStatic = actor.kind == PhysicsActor::Kind::Static;
    std::array<int, Layers::kCount>& counts = isStatic ? staticsOnLayer_ : triggersOnLayer_;
    std::uint32_t& layers = isStatic ? staticLayers_ : triggerLayers_;
    // The bit follows the count: with two statics on layer 3, removing one leaves 1 and the bit
    // stays, and removing the other gives 0 and clears it. An actor must be counted out on the
    // layer it was counted in on, so its layer must not change in between.
    if (counts[actor.layer] += change)
        layers |= Layers::bit(actor.layer);
    else
        layers &= ~Layers::bit(actor.layer);
}

void BulletScene::markShapeDirty(PhysicsActor& body) {
    // The body's own flag says which body to rebuild; the scene's flag spares applyChanges the
    // search when there is none.
    body.shapeDirty = true;
    shapesDirty_ = true;
}

void BulletScene::destroyActor(PhysicsActor* actor) {
    if (actor->pinned) unpin(*actor);
    // Bullet holds a raw pointer to the collision object, so it has to leave the world before the
    // actor is freed.
    removeFromWorld(*actor);
    countOnLayer(*actor, -1);
    std::erase(bodies_, actor);
    std::erase(triggers_, actor);
    // Rays read the resting lists between steps, so a destroyed actor cannot wait for the next
    // listing to drop out of them.
    std::erase(restingBodies_, actor);
    std::erase(restingTriggers_, actor);
    // Frees the actor, so it follows every other use of the pointer.
    std::erase_if(actors_,
                  [&](const std::unique_ptr<PhysicsActor>& a) { return a.get() == actor; });
}

void BulletScene::addToWorld(PhysicsActor& actor) {
    if (actor.inWorld) return;
    if (actor.kind == PhysicsActor::Kind::Body) {
        world_->addRigidBody(actor.rigidBody(), kBodyGroup, kAllGroups);
    } else {
        int group = actor.kind == PhysicsActor::Kind::Trigger ? kTriggerGroup : kStaticGroup;
        world_->addCollisionObject(actor.object.get(), group, kAllGroups);
    }
    actor.inWorld = true;
    stepListStale_ = true;
}

void BulletScene::removeFromWorld(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    // Bodies resting on what goes away must not sleep on in mid-air.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Picks the object on the far side of the manifold, or null when the manifold does not
        // involve this actor.
        const btCollisionObject* other = m->getBody0() == actor.object.get()   ? m->getBody1()
                                         : m->getBody1() == actor.object.get() ? m->getBody0()
                                                                               : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
    if (actor.kind == PhysicsActor::Kind::Body)
        world_->removeRigidBody(actor.rigidBody());
    else
        world_->removeCollisionObject(actor.object.get());
    actor.inWorld = false;
    stepListStale_ = true;
}

// Shapes are built around their own origin, and the caller places them. For a triangle mesh the
// data goes into the actor, because the Bullet shape refers to it without owning it.
std::unique_ptr<btCollisionShape> BulletScene::buildShape(PhysicsActor& actor, const Collider& c,
                                                          Vec3 scale) {
    ColliderShape s = c.shape();
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            // Bullet takes half extents, which must not be negative: a size of (2, 4, 6) under a
            // scale of (1, -1, 1) gives (1, 2, 3).
            return std::make_unique<btBoxShape>(toBt(Vec3::scale(s.size, a) * 0.5f));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius * std::max({a.x, a.y, a.z}));
        case ColliderShape::Kind::Capsule: {
            float axisScale = s.direction == 0 ? a.x : s.direction == 1 ? a.y : a.z;
            float r = s.radius * (s.direction == 0   ? maxAbs(a.y, a.z)
                                  : s.direction == 1 ? maxAbs(a.x, a.z)
                                                     : maxAbs(a.x, a.y));
            // Bullet's capsule height runs between the centres of the two caps. An unscaled height
            // of 2 and radius of 0.5 leave 1; a height of 1 and radius of 1 would leave -1, so it
            // becomes 0 and the capsule is a sphere.
            float straight = std::max(0.0f, s.height * axisScale - 2.0f * r);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
            return std::make_unique<btCapsuleShape>(r, straight);
        }
        case ColliderShape::Kind::ConvexHull: {
            // Points keep the sign of the scale, so a mirrored object gets a mirrored hull.
            // Passing false to addPoint puts off the bounds until all points are in.
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vec3 p : *s.points)
                hull->addPoint(toBt(Vec3::scale(p, scale)), false);
            // Bullet grows a hull by its margin; keep it thin so bodies rest on their points.
            hull->setMargin(0.005f);
            // Follows setMargin because the cached bounds include the margin.
            hull->recalcLocalAabb();
            return hull;
        }
        case ColliderShape::Kind::TriangleMesh: {
            if (s.triangles->empty()) return std::make_unique<btEmptyShape>();
            actor.meshVertices.clear();
            for (Vec3 p : *s.points) {
                Vec3 q = Vec3::scale(p, scale);
                actor.meshVertices.insert(actor.meshVertices.end(), {q.x, q.y, q.z});
            }
            actor.meshIndices = *s.triangles;
            btIndexedMesh part;
            // Indices left over after the last full triangle are ignored: 7 indices make 2
            // triangles.
            part.m_numTriangles = static_cast<int>(actor.meshIndices.size() / 3);
            part.m_triangleIndexBase =
                reinterpret_cast<const unsigned char*>(actor.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(s.points->size());
            // Bullet stores these addresses and copies nothing, so the mesh shape reads the
            // actor's vectors for as long as it lives.
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(actor.meshVertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            actor.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            actor.meshArray->addIndexedMesh(part, PHY_INTEGER);
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(actor.meshArray.get(), true);
            actor.meshEdges = std::make_unique<btTriangleInfoMap>();
            // Records how neighbouring triangles meet, so that contact normals on their shared
            // edges can be corrected and bodies do not catch on the seams of a flat floor. The
            // mesh keeps a pointer to the map.
            btGenerateInternalEdgeInfo(mesh.get(), actor.meshEdges.get());
            return mesh;
        }
    }
    return std::make_unique<btEmptyShape>();
}

// Gathers the children's places, finds the centre of mass, builds the shape around it, and leaves
// it to applyBodySettings to put the body back in the world.
void BulletScene::rebuildBody(PhysicsActor& actor) {
    actor.shapeDirty = false;
    RigidBody& body = *actor.body;
    Transform& t = body.transform();
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    Quat inverse = rotation.inverse();

    // Centre of mass: the colliders' centres weighted by volume, in the body's unscaled frame.
    struct Part {
        Collider* collider;
        Vec3 center;  // body frame
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Part> parts;
    Vec3 weighted;
    float total = 0.0f;
    for (Collider* c : actor.children) {
        Transform& ct = c->transform();
        Vec3 scale = ct.lossyScale();
        ColliderShape s = c->shape();
        // Only the body's position and rotation are undone, not its scale: an unrotated body at
        // (10, 0, 0) sees a centre at (12, 1, 0) as (2, 1, 0).
        Vec3 center = inverse * (ct.transformPoint(s.center) - position);
        parts.push_back({c, center, inverse * ct.rotation(), scale});
        // The floor keeps the total above zero whenever there is a child. Volumes of 1 at x = 0
        // and 3 at x = 4 put the centre at 12 / 4 = 3.
        float v = std::max(shapeVolume(s, scale), 1e-6f);
        weighted += center * v;
        total += v;
    }
    if (body.customCenterOfMass_)
        actor.centerOfMass = body.centerOfMass_;
    else
        actor.centerOfMass = total > 0.0f ? weighted / total : Vec3{};

    // The old shapes are freed below, and the world must not hold a body that still points at
    // them.
    removeFromWorld(actor);
    actor.childShapes.clear();
    btRigidBody* rb = actor.rigidBody();
    actor.compound = false;
    if (parts.empty()) {
        // A null shape is how applyBodySettings knows that the body has no colliders; Bullet
        // itself still needs a shape, so it gets the shared empty one.
        actor.shape.reset();
        rb->setCollisionShape(emptyShape_.get());
    } else if (parts.size() == 1 && std::fabs(parts[0].rotation.w) > 1.0f - 1e-6f &&
               (parts[0].center - actor.centerOfMass).sqrLength() < 1e-10f) {
        // One collider at the centre of mass needs no compound around it.
        actor.shape = buildShape(actor, *parts[0].collider, parts[0].scale);
        parts[0].collider->childIndex_ = 0;
        rb->setCollisionShape(actor.shape.get());
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Part& p = parts[i];
            // The centre is part of the child's place; build the shape around its own origin.
            auto child = buildShape(actor, *p.collider, p.scale);
            // A Bullet rigid body turns about its origin, so the children are shifted to put the
            // centre of mass there.
            btTransform local(toBt(p.rotation), toBt(p.center - actor.centerOfMass));
            compound->addChildShape(local, child.get());
            // Parts were gathered in the order of actor.children, so the child index Bullet
            // reports for a hit also finds the collider in that list.
            p.collider->childIndex_ = static_cast<int>(i);
            // The compound does not own its children; childShapes keeps them alive.
            actor.childShapes.push_back(std::move(child));
        }
        rb->setCollisionShape(compound.get());
        actor.shape = std::move(compound);
        actor.compound = true;
    }
    actor.anchor = &body.gameObject();
    actor.layer = body.gameObject().layer();
    actor.lastPosition = position;
    actor.lastRotation = rotation;
    actor.stepPosition = position;
    btTransform pose = actor.objectPose(position, rotation);
    rb->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between this pose and the world
    // pose, so both are set together to keep a rebuild from looking like motion.
    rb->setInterpolationWorldTransform(pose);
    applyBodySettings(actor);
}

void BulletScene::applyBodySettings(PhysicsActor& actor) {
    RigidBody& body = *actor.body;
    btRigidBody* rb = actor.rigidBody();
    // Bullet sorts a body by its flags when it is added, so the flags change only while it is
    // outside. After rebuildBody this does nothing, as the body is already out.
    removeFromWorld(actor);
    const bool follow = body.followsTransform();
    // Velocity from one mode does not carry over when the body switches between following its
    // transform and being simulated.
    if (follow != actor.following) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    actor.following = follow;
    // Flags from the last call are cleared first. Bullet also sets the static flag itself when
    // given zero mass, and it would otherwise cling to a body that becomes dynamic again.
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!actor.shape) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Without this, adding the body to the world would replace the gravity set below with the
    // world's own.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (follow) {
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        if (actor.shape)
            actor.shape->calculateLocalInertia(body.mass(), inertia);
        else
            inertia *= body.mass() * 0.1f;
        rb->setMassProps(body.mass(), inertia);
        std::uint32_t k = body.constraints();
        // A frozen axis gets factor 0, so impulses along it have no effect: freezing X and Z gives
        // (0, 1, 0).
        rb->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                                      k & FreezePositionZ ? 0 : 1));
        rb->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                       k & FreezeRotationZ ? 0 : 1));
        // Forced because the ordinary setter does not leave DISABLE_DEACTIVATION, which a body
        // that was following its transform still has. The body starts awake, with its sleep timer
        // at zero.
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    // The world-space inertia depends on both the mass properties and the rotation, so it is
    // refreshed after they are set.
    rb->updateInertiaTensor();
    rb->setDamping(dampingForDrag(body.drag()), dampingForDrag(body.angularDrag()));
    rb->setGravity(body.useGravity() && !follow ? toBt(gravity_) : btVector3(0, 0, 0));
    // Comes last, so that Bullet sees the finished flags, mass and shape. It also means that each
    // call leaves the body in the world, even if it was outside before.
    addToWorld(actor);
}

}  // namespace engine
