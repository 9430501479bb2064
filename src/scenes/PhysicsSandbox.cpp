// The physics playground scene, what it is drawn with, and the trigger volume that drives it.
#include "scenes/PhysicsSandbox.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/kit/UiKit.h"

using namespace engine;

namespace {

// The trigger volume of the playground: logs what enters and leaves it and, a second after the
// scene starts, throws every body with an explosion from just below its centre.
class SandboxZone : public Component {
  protected:
    void start() override {
        // Everything inside runs when the delay ends, so the zone's position is read at the blast,
        // not at the start. The search covers the world, so bodies outside the zone are thrown
        // too.
        invoke("Blast", 1.0f, [this] {
            // With the zone at (0, 1, 0) this gives (0, -1, 0), one unit under the ground's top
            // face, so bodies resting on the ground are pushed upward.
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

// Adds only the look; colliders are added separately, so a mesh and its collider must be given
// matching sizes by the caller. A colour with alpha below 1, such as the zone's 0.18, goes with
// seeThrough.
void Draw(GameObject& object, std::shared_ptr<Mesh> mesh, Color color, bool seeThrough = false) {
    auto material = Material::make(color);
    material->transparent = seeThrough;
    object.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A camera a little above and in front of the pile, and a caption saying what it shows.
void BuildView(World& world) {
    GameObject* eye = world.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 6.0f, -14.0f});
    // Aimed after the position is set, because the direction is worked out from where the camera
    // stands: 4.5 down over 14 ahead, about 18 degrees below level.
    eye->transform().lookAt({0.0f, 1.5f, 0.0f});
    eye->addComponent<Camera>()->fieldOfView = 50.0f;

    using UiKit::Palette;
    Canvas* canvas = UiKit::ScreenCanvas("SandboxCanvas", 0);
    Image* header = UiKit::Panel(canvas->transform(), "Header", {0.5f, 1.0f}, {0, -24}, {672, 150},
                                 Palette::kSurface);
    UiKit::Label(header->transform(), "Title", UiKit::Term("sandbox_title"), {0.5f, 1.0f}, {0, -16},
                 {640, 56}, 44, Palette::kText);
    UiKit::Label(header->transform(), "Subtitle", UiKit::Term("sandbox_subtitle"), {0.5f, 0.0f},
                 {0, 16}, {640, 48}, 30, Palette::kAccent);
}

}  // namespace

void BuildPhysicsSandbox(Scene& scene) {
    World& world = scene.world();
    GameObject* ground = world.createObject("Ground");
    ground->setTag("Ground");
    // Half the slab's height below zero, which puts its top face at y = 0.
    ground->transform().setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<BoxCollider>()->setSize({40.0f, 1.0f, 40.0f});
    Draw(*ground, Primitives::box({40.0f, 1.0f, 40.0f}), Color::rgb255(118, 178, 92));

    for (int i = 0; i < 5; ++i) {
        GameObject* box = world.createObject("Box" + std::to_string(i));
        // Box 0 starts at (-2, 2, 0) and box 4 at (2, 8, 0). Neighbouring centres are about 1.80
        // apart, more than a unit cube's diagonal of 1.73, so the drawn cubes start clear of each
        // other however they are turned.
        box->transform().setPosition({-2.0f + static_cast<float>(i), 2.0f + 1.5f * i, 0.0f});
        box->transform().setEulerAngles({0.0f, 15.0f * i, 10.0f * i});
        box->addComponent<BoxCollider>();
        box->addComponent<RigidBody>()->setMass(2.0f);
        Draw(*box, Primitives::box({1.0f, 1.0f, 1.0f}),
             i % 2 ? UiKit::Palette::kAccent : Color::rgb255(214, 96, 72));
    }
    GameObject* ball = world.createObject("Ball");
    ball->transform().setPosition({3.0f, 6.0f, 1.0f});
    ball->addComponent<SphereCollider>();
    ball->addComponent<RigidBody>();
    Draw(*ball, Primitives::sphere(0.5f, 10, 16), Color::rgb255(92, 140, 230));

    GameObject* zone = world.createObject("Zone");
    zone->transform().setPosition({0.0f, 1.0f, 0.0f});
    auto* volume = zone->addComponent<BoxCollider>();
    // Centred at y = 1 and 2 high, the volume reaches from the ground's top face to y = 2, and
    // boxes 1 to 3 start right above it.
    volume->setSize({3.0f, 2.0f, 3.0f});
    // As a trigger it lets bodies pass through and reports them to SandboxZone instead of stopping
    // them.
    volume->setTrigger(true);
    zone->addComponent<SandboxZone>();
    Draw(*zone, Primitives::box({3.0f, 2.0f, 3.0f}), Color(1.0f, 1.0f, 1.0f, 0.18f), true);

    BuildView(world);
}
