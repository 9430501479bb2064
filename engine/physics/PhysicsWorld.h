// PhysicsWorld: the engine service that simulates rigid bodies and colliders once per fixed
// step, keeps them in step with their transforms, delivers collision and trigger reports and
// answers ray casts. Reach it with World::current().ensureService<PhysicsWorld>().
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class RigidBody;
class GameObject;
class BulletScene;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    GameObject* gameObject = nullptr;
};

// The angle in degrees between a contact normal laid flat (y = 0) and +z: below 45 a hit from
// the front or back, 45 to 135 from the side, above 135 from the other end.
float contactAngle(Vec3 normal);

class PhysicsWorld : public EngineService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& current();

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }
    // Whether objects on the two layers touch; both directions at once.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // Every layer but "Ignore Raycast".
    std::uint32_t defaultRaycastLayers() const;

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask, bool includeTriggers = true);
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool includeTriggers = true);

    // Automatic stepping runs fixed steps from the frame's game time (on by default). Turned off,
    // physics advances only through simulate: a slow-motion effect steps it by a share of each
    // frame's time while everything else keeps its pace.
    bool autoSimulation() const;
    void setAutoSimulation(bool on);
    // Advances physics by seconds at once, through the same steps, component fixed steps and
    // reports as automatic stepping (World::simulatePhysics). A push given as a force acts over
    // the step it goes into, so it does as much per simulated second at any step length.
    void simulate(float seconds);

    // Colliders and bodies leave physics in their onDisable, so a destroyed object holds nothing.
    void physicsStep(float dt) override;
    // Wall-clock seconds spent in physics steps so far (with their contact and trigger
    // reports), for profiling: a frame's cost minus this is what the game itself costs.
    double stepWallSeconds() const { return stepWallSeconds_; }

    // The simulation behind the service; colliders and bodies register there. Not for game code.
    BulletScene& scene() { return *scene_; }

  private:
    Layers layers_;
    std::array<std::uint32_t, Layers::kCount> collisionMatrix_;
    std::unique_ptr<BulletScene> scene_;
    double stepWallSeconds_ = 0.0;
};

}  // namespace engine
