// The physics playground scene and the trigger volume that drives it.
#include "scenes/PhysicsSandbox.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// The trigger volume of the playground: logs what enters and leaves it and, a second after the
// scene starts, throws every body with an explosion from just below its centre.
class SandboxZone : public Component {
  protected:
    void start() override {
        invoke("Blast", 1.0f, [this] {
            Vec3 centre = transform().position() - Vec3{0.0f, 2.0f, 0.0f};
            for (RigidBody* body : world().findObjectsOfType<RigidBody>())
                body->addExplosionForce(600.0f, centre, 12.0f, 1.0f);
            Log::info("sandbox: blast");
        });
    }
    void onTriggerEnter(Collider& other) override {
        Log::info("sandbox: " + other.name() + " entered " + name());
    }
    void onTriggerExit(Collider& other) override {
        Log::info("sandbox: " + other.name() + " left " + name());
    }
};

}  // namespace

void BuildPhysicsSandbox(Scene& scene) {
    World& world = scene.world();
    GameObject* ground = world.createObject("Ground");
    ground->setTag("Ground");
    ground->transform().setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<BoxCollider>()->setSize({40.0f, 1.0f, 40.0f});

    for (int i = 0; i < 5; ++i) {
        GameObject* box = world.createObject("Box" + std::to_string(i));
        box->transform().setPosition({-2.0f + static_cast<float>(i), 2.0f + 1.5f * i, 0.0f});
        box->transform().setEulerAngles({0.0f, 15.0f * i, 10.0f * i});
        box->addComponent<BoxCollider>();
        box->addComponent<RigidBody>()->setMass(2.0f);
    }
    GameObject* ball = world.createObject("Ball");
    ball->transform().setPosition({3.0f, 6.0f, 1.0f});
    ball->addComponent<SphereCollider>();
    ball->addComponent<RigidBody>();

    GameObject* zone = world.createObject("Zone");
    zone->transform().setPosition({0.0f, 1.0f, 0.0f});
    auto* volume = zone->addComponent<BoxCollider>();
    volume->setSize({3.0f, 2.0f, 3.0f});
    volume->setTrigger(true);
    zone->addComponent<SandboxZone>();
}
