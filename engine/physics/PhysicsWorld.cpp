// PhysicsWorld: layers, the layer collision matrix, queries and the step hook.
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/internal/BulletScene.h"

namespace engine {

// Keeps the layer rules and hands gravity, ray casts and stepping to the BulletScene it owns. A
// change to the layer matrix is stored here first, then the scene refilters. Auto-simulation and
// manual stepping go through the current World, while physicsStep runs the scene and times it.
float contactAngle(Vec3 normal) {
    return Vec3::angle(Vec3{normal.x, 0.0f, normal.z}, Vec3::forward());
}

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>(*this)) {
    // Every layer collides with every other until told otherwise. scene_ is built before this
    // line, so BulletScene's constructor must not read the matrix.
    collisionMatrix_.fill(~std::uint32_t{0});
}

// Defined here because the header only forward-declares BulletScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() {
    return World::current().ensureService<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::setGravity(Vec3 g) {
    scene_->setGravity(g);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount)
        throw std::out_of_range("layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                                ") is outside 0..31");
    if (collide) {
        collisionMatrix_[a] |= Layers::bit(b);
        collisionMatrix_[b] |= Layers::bit(a);
    } else {
        collisionMatrix_[a] &= ~Layers::bit(b);
        collisionMatrix_[b] &= ~Layers::bit(a);
    }
    scene_->refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    // One row is enough: setLayerCollision writes both directions, so the matrix stays symmetric.
    return (collisionMatrix_[a] & Layers::bit(b)) != 0;
}

std::uint32_t PhysicsWorld::defaultRaycastLayers() const {
    int ignore = layers_.nameToLayer("Ignore Raycast");
    // Looked up by name on each call, so renaming a layer changes the next default ray. With the
    // name at index 2 the mask is 0xFFFFFFFB; with no such layer all 32 bits are set.
    return ignore < 0 ? ~std::uint32_t{0} : ~Layers::bit(ignore);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool includeTriggers) {
    return scene_->raycast(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return raycast(origin, direction, maxDistance, defaultRaycastLayers());
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers) {
    return scene_->raycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

bool PhysicsWorld::autoSimulation() const {
    return World::current().clock().autoSimulation();
}

void PhysicsWorld::setAutoSimulation(bool on) {
    World::current().clock().setAutoSimulation(on);
}

void PhysicsWorld::simulate(float seconds) {
    World::current().simulatePhysics(seconds);
}

void PhysicsWorld::physicsStep(float dt) {
    const auto begin = std::chrono::steady_clock::now();
    scene_->step(dt);
    stepWallSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace engine
