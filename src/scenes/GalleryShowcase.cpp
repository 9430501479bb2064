// The renderer showcase scene content.
#include "scenes/GalleryShowcase.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "race/CarModel.h"

using namespace engine;

namespace {
// Circles its object around the start position so the trail has something to follow.
class GalleryOrbit : public Component {
  public:
    // In world space, since update sets the world position; whoever adds the component sets it.
    Vec3 centre;
    float radius = 2.0f;
    float speed = 1.4f;  // radians per second

  protected:
    void update() override {
        // Taken from the clock rather than added up, so the orbit does not drift with the frame
        // rate; a circle takes 2 * pi / 1.4, about 4.5 seconds.
        float a = static_cast<float>(Time::time()) * speed;
        // The height bobs twice per circle, between 0.2 and 1.0 above the centre.
        transform().setPosition(centre + Vec3{std::cos(a) * radius,
                                              0.6f + 0.4f * std::sin(a * 2.0f),
                                              std::sin(a) * radius});
    }
};

// Turns its object about y, so faceted shading shows off.
class GallerySpin : public Component {
  public:
    // At 30 a full turn takes 12 seconds.
    float degreesPerSecond = 30.0f;

  protected:
    // Scaling by the frame's time keeps the turning speed the same at any frame rate.
    void update() override { transform().rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Position and angles are relative to the parent. Mesh and material are shared pointers, so
// several objects can use one; a null material is passed for the trees, whose meshes are given
// their own colours.
GameObject* place(const char* name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vec3 position, Vec3 euler = {}) {
    GameObject* o = World::current().createObject(name, &parent);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(euler);
    o->addComponent<MeshRenderer>(mesh, material);
    return o;
}

// Samples a sine-shaped centre line at 41 points, 3 apart, from z = -10 to z = 110.
std::vector<StripFrame> curvedRoad() {
    std::vector<StripFrame> frames;
    for (int i = 0; i <= 40; ++i) {
        float z = -10.0f + static_cast<float>(i) * 3.0f;
        float x = std::sin(z * 0.04f) * 6.0f;
        // The slope of the line above: the derivative of 6 * sin(0.04z) is 6 * 0.04 = 0.24 times
        // the cosine.
        float dx = std::cos(z * 0.04f) * 0.24f;
        // The road runs along (dx, 0, 1), and (1, 0, -dx) is at right angles to it, so the width
        // is measured across the road even in a bend.
        Vec3 right = Vec3{1.0f, 0.0f, -dx}.normalized();
        // Raised by 0.02 because faces lying exactly in the ground plane would flicker against it.
        frames.push_back({{x, 0.02f, z}, right, 9.0f});
    }
    return frames;
}
}  // namespace

GalleryObjects GalleryShowcase::build() {
    World& world = World::current();
    GalleryObjects out;
    // These are the current shared settings, not values of this scene's own objects. The road's
    // far end is about 123 from the camera, well into the fog but short of its end.
    RenderSettings& light = RenderSettings::current();
    light.fogStart = 35.0f;
    light.fogEnd = 140.0f;

    out.root = world.createObject("Gallery");
    Transform& root = out.root->transform();

    GameObject* cam = world.createObject("Main Camera", &root);
    cam->setTag("MainCamera");
    out.camera = cam->addComponent<Camera>();
    out.camera->fieldOfView = 55.0f;
    out.camera->skyGradient = true;
    cam->transform().setPosition({0.0f, 7.5f, -13.0f});
    // Aims from where the camera stands, so the position has to be set first.
    cam->transform().lookAt({0.0f, 0.8f, 5.0f});

    auto grass = Material::make(Color::rgb255(118, 178, 92));
    auto asphalt = Material::make(Color::rgb255(74, 78, 86));
    // At 600 across against a fog end of 140, the ground's rim is lost in the fog.
    place("Ground", root, Primitives::plane(600.0f, 600.0f, 40, 40), grass, {});
    // The same frames shape the asphalt, the lane lines and the edge lines, which is why the
    // markings follow the bends.
    std::vector<StripFrame> road = curvedRoad();
    place("Road", root, Primitives::strip(road), asphalt, {});
    LaneMarkingStyle lanes;
    // Offsets from the centre line: the middle lane is 3.0 wide, and 2.7 remains on each side up
    // to the edge lines at 4.2.
    lanes.offsets = {-1.5f, 1.5f};
    place("LaneMarkings", root, Primitives::laneMarkings(road, lanes),
          Material::make(Color::white()), {});
    LaneMarkingStyle edges;
    edges.offsets = {-4.2f, 4.2f};
    // No gap joins the dashes into one solid line.
    edges.gapLength = 0.0f;
    edges.lineWidth = 0.2f;
    place("RoadEdges", root, Primitives::laneMarkings(road, edges), Material::make(Color::white()),
          {});

    // One shared material on two props: recolouring it recolours both.
    auto orange = Material::make(Color::rgb255(245, 150, 50));
    auto teal = Material::make(Color::rgb255(60, 170, 170));
    auto violet = Material::make(Color::rgb255(140, 100, 200));
    auto cream = Material::make(Color::rgb255(240, 225, 190));
    // Props are placed by their centres, so y is half the height to stand on the ground: 0.8 for
    // this 1.6 box, 0.5 for the crate, 1.5 for the 3.0 pillar.
    place("Box", root, Primitives::box({1.6f, 1.6f, 1.6f}), orange, {-4.6f, 0.8f, 5.0f},
          {0, 25, 0});
    place("Crate", root, Primitives::box({1.0f, 1.0f, 1.0f}), orange, {-5.8f, 0.5f, 8.0f},
          {0, 60, 0});
    place("Ramp", root, Primitives::wedge({3.0f, 1.2f, 4.0f}), cream, {-1.5f, 0.6f, 8.0f});
    place("Pillar", root, Primitives::cylinder(0.6f, 3.0f, 10), teal, {4.4f, 1.5f, 9.0f})
        ->addComponent<GallerySpin>();
    place("Ball", root, Primitives::sphere(1.0f, 6, 10), violet, {4.2f, 1.0f, 4.5f})
        ->addComponent<GallerySpin>();
    for (int i = 0; i < 6; ++i) {
        float z = 18.0f + static_cast<float>(i) * 9.0f;
        // Both meshes are made once per row and shared by the trees on its two sides.
        auto trunk = Primitives::cylinder(0.25f, 1.2f, 6, Color::rgb255(120, 85, 60));
        auto crown = Primitives::sphere(1.3f, 4, 7, Color::rgb255(70, 140, 70));
        for (float side : {-1.0f, 1.0f}) {
            // Odd rows stand 2 further out, at 13 instead of 11, so the trees do not form straight
            // lines.
            Vec3 at{side * (11.0f + static_cast<float>(i % 2) * 2.0f), 0.6f, z};
            place("Trunk", root, trunk, nullptr, at);
            // The crown's centre is at 2.2 and its radius 1.3, so it reaches down to 0.9 and
            // covers the top of the 1.2 trunk.
            place("Crown", root, crown, nullptr, at + Vec3{0, 1.6f, 0});
        }
    }

    GameObject* car = CarModel::build().instantiate("Car", &root);
    car->transform().setLocalPosition({0.5f, 0.0f, 2.0f});
    car->transform().setLocalEulerAngles({0, -20, 0});
    // Slower than the default: a turn takes 30 seconds, starting from the -20 degrees set above.
    car->addComponent<GallerySpin>()->degreesPerSecond = 12.0f;

    GameObject* fountain = world.createObject("Fountain", &root);
    fountain->transform().setLocalPosition({-4.0f, 0.2f, 12.0f});
    // Pitched to point the cone upwards; gravity then bends the jet back down.
    fountain->transform().setLocalEulerAngles({-90, 0, 0});
    out.fountain = fountain->addComponent<ParticleSystem>();
    // With lifetimes of 1.0 to 1.4 seconds, about 72 particles are alive at a time.
    out.fountain->emissionRate = 60.0f;
    out.fountain->startSizeMin = 0.35f;
    out.fountain->startSizeMax = 0.6f;
    out.fountain->startSpeedMin = 5.0f;
    out.fountain->startSpeedMax = 7.0f;
    out.fountain->gravityModifier = 1.0f;
    out.fountain->coneAngle = 12.0f;
    out.fountain->startColor = Color::rgb255(140, 200, 255);
    // White with no alpha, so drops fade out instead of vanishing at the end of their life.
    out.fountain->endColor = Color{1, 1, 1, 0};
    out.fountain->startLifetimeMin = 1.0f;
    out.fountain->startLifetimeMax = 1.4f;

    GameObject* sparks = world.createObject("Sparks", &root);
    sparks->transform().setLocalPosition({4.0f, 1.0f, 10.0f});
    out.sparks = sparks->addComponent<ParticleSystem>();
    out.sparks->shape = ParticleShape::Sphere;
    // No steady stream: the sparks come from the burst of 40 at time 0. The longest lives 0.9
    // seconds, so the burst has died out within the duration of 1.
    out.sparks->emissionRate = 0.0f;
    out.sparks->bursts = {{0.0f, 40}};
    out.sparks->duration = 1.0f;
    out.sparks->startLifetimeMin = 0.5f;
    out.sparks->startLifetimeMax = 0.9f;
    out.sparks->startColor = Color::rgb255(255, 210, 80);
    out.sparks->endColor = Color::rgb255(255, 60, 20, 0);
    out.sparks->startSizeMin = 0.15f;
    out.sparks->startSizeMax = 0.3f;
    // Sparks shrink to a fifth of their size, the largest from 0.3 to 0.06.
    out.sparks->endSizeFactor = 0.2f;
    out.sparks->drag = 1.5f;
    // Overlapping sparks add up and glow brightest where they are dense.
    out.sparks->blend = EffectBlend::Additive;

    GameObject* comet = world.createObject("Comet", &root);
    auto* orbit = comet->addComponent<GalleryOrbit>();
    // With the bobbing added, the comet flies between 1.7 and 2.5 high.
    orbit->centre = {2.0f, 1.5f, 7.0f};
    comet->addComponent<MeshRenderer>(Primitives::sphere(0.25f, 4, 6),
                                      Material::make(Color::rgb255(255, 240, 150), true));
    out.trail = comet->addComponent<TrailRenderer>();
    // In 1.2 seconds the comet covers 1.2 * 1.4 = 1.68 radians, so the trail spans a little over a
    // quarter of its circle.
    out.trail->time = 1.2f;
    out.trail->startWidth = 0.45f;
    out.trail->startColor = Color::rgb255(255, 220, 120);
    out.trail->endColor = Color::rgb255(255, 120, 60, 0);

    GameObject* wire = world.createObject("Line", &root);
    out.line = wire->addComponent<LineRenderer>();
    // Nine points from x = -3 to 3, with y going between 3.0 at even points and 3.6 at odd ones.
    std::vector<Vec3> zigzag;
    for (int i = 0; i < 9; ++i)
        zigzag.push_back(
            {-3.0f + static_cast<float>(i) * 0.75f, 3.0f + (i % 2 ? 0.6f : 0.0f), 14.0f});
    out.line->setPositions(zigzag);
    out.line->startWidth = 0.12f;
    out.line->endWidth = 0.12f;
    out.line->startColor = Color::rgb255(255, 90, 120);
    out.line->endColor = Color::rgb255(90, 160, 255);
    return out;
}
