// The looks and effects of the path race's car templates.
#include "content/PathCarDecor.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "modes/path/PathCarTyreRotate.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathCrownRotation.h"
#include "modes/path/PathPlayer.h"
#include "ui/UiKit.h"

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Name plate: canvas units are centimetres, so the plate is 2 m wide.
constexpr float kPlateMetresPerUnit = 0.01f;
// In canvas units; 84 high becomes 0.84 m. The rank label takes 36 and the row 44, which leaves a
// gap of 4 between them.
constexpr Vec2 kPlateSize{200, 84};
// Measured from the roof to the plate's origin, not to its lower edge. AddCrown adds the next
// constant to it, so raising the plate raises the crown as well.
constexpr float kPlateAboveRoof = 0.7f;  // metres
constexpr float kCrownAbovePlate = 0.5f;
constexpr float kCrownScale = 1.0f;  // the crown mesh is 0.6 m across; larger, it hides the road

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, Vec3 at) {
    engine::GameObject* o = engine::World::current().createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    return o;
}

// An effect on an object of its own, so showing it is activating the object.
engine::ParticleSystem* Effect(engine::GameObject& body, const std::string& name, Vec3 at,
                               Vec3 euler) {
    // The object is made inactive before the particle system is added, so callers can go on
    // setting the returned system up while it is not showing.
    engine::GameObject* o = Child(body, name, at);
    o->transform().setLocalEulerAngles(euler);
    o->setActive(false);
    return o->addComponent<engine::ParticleSystem>();
}

// Flames streaming back from an exhaust; the car outruns them, so they draw a short tail.
void Flame(engine::ParticleSystem& p) {
    // Particles cover 4 to 7 units a second for 0.2 to 0.35 seconds, so the flame reaches between
    // 0.8 and about 2.5 units from the exhaust as seen from its own start.
    p.emissionRate = 70.0f;
    p.startLifetimeMin = 0.2f;
    p.startLifetimeMax = 0.35f;
    p.startSpeedMin = 4.0f;
    p.startSpeedMax = 7.0f;
    p.startSizeMin = 0.35f;
    p.startSizeMax = 0.5f;
    p.endSizeFactor = 0.3f;
    p.coneAngle = 10.0f;
    p.startColor = Color::rgb255(120, 220, 255);
    p.endColor = Color::rgb255(255, 90, 30, 0);
    p.blend = engine::EffectBlend::Additive;
}

// A gold band with five points, each tipped with a red stone, in one mesh.
std::shared_ptr<engine::Mesh> CrownMesh() {
    const Color gold = Color::rgb255(255, 200, 40);
    engine::MeshBuilder b;
    // The cylinder is 0.2 high and centred on its origin, so lifting it by 0.1 puts the crown's
    // base at y = 0.
    b.append(*engine::Primitives::cylinder(0.3f, 0.2f, 10, gold),
             engine::Mat4::translation({0, 0.1f, 0}));
    for (int i = 0; i < 5; ++i) {
        // Five steps of 72 degrees close the circle. Step 1, for example, puts a point at x =
        // 0.247 and z = 0.080, on a circle of 0.26 just inside the band's radius of 0.3.
        const float degrees = 72.0f * static_cast<float>(i);
        const float a = degrees * engine::kDegToRad;
        const Vec3 at{std::sin(a) * 0.26f, 0.3f, std::cos(a) * 0.26f};
        // The box reaches from 0.2 to 0.4, so it stands on the band's top. The additional 45
        // degrees turn an edge of it outward instead of a flat face.
        b.append(*engine::Primitives::box({0.12f, 0.2f, 0.12f}, gold),
                 engine::Mat4::trs(at, engine::Quat::euler(0, degrees + 45.0f, 0), Vec3::one()));
        // The stone's centre is at 0.43 and its radius 0.06, so it sinks 0.03 into the tip and no
        // gap shows.
        b.append(*engine::Primitives::sphere(0.06f, 3, 6, Color::rgb255(230, 40, 60)),
                 engine::Mat4::translation(at + Vec3{0, 0.13f, 0}));
    }
    return b.build();
}
}  // namespace

// Builds the plate as a child of the body and leaves its texts and flag empty; the handles stored
// in the car at the end are what later code fills them through.
void AddNamePlate(PathPlayer& car, engine::GameObject& body, const PathCarSize& size) {
    engine::GameObject* plate = Child(body, "NamePlate", {0, size.height + kPlateAboveRoof, 0});
    plate->transform().setLocalScale(Vec3::one() * kPlateMetresPerUnit);
    auto* canvas = plate->addComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::WorldSpace;
    // The plate is for display, so it stays out of touch handling.
    canvas->receivesEvents = false;
    engine::RectTransform::of(*plate).setSizeDelta(kPlateSize);

    engine::Transform& root = plate->transform();
    engine::Text* rank = UiKit::Label(root, "Rank", "", {0.5f, 1.0f}, {0, 0}, {200, 36}, 30,
                                      UiKit::Palette::kAccent);
    rank->gameObject().addComponent<engine::Outline>()->effectDistance = {2, -2};
    engine::Image* row = UiKit::Panel(root, "Row", {0.5f, 0.0f}, {0, 0}, {200, 44},
                                      Color::rgb255(20, 24, 34, 170), 12);
    row->raycastTarget = false;
    // The row's 200 units are shared out as a gap of 8, the flag's 42, a gap of 8, the name's 136
    // and 6 left over. A wider flag means moving the name too.
    engine::Image* flag =
        UiKit::Picture(row->transform(), "Flag", {0.0f, 0.5f}, {8, 0}, {42, 28}, engine::Sprite{});
    engine::Text* name =
        UiKit::Label(row->transform(), "Name", "", {0.0f, 0.5f}, {58, 0}, {136, 40}, 26,
                     UiKit::Palette::kText, engine::TextAnchor::MiddleLeft);
    // The row has room for one line, so a long name must not break into a second.
    name->setWrap(false);

    // Hidden until a race's countdown names the cars: at home they would hang over the garage.
    plate->setActive(false);
    car.mSelfCanvas = canvas;
    car.mNationalFlagImage = flag;
    car.mThreeDName = name;
    car.mCurrentRankingText = rank;
}

// Needs a model whose wheels carry the names in CarModel::kWheelNames, with the rear pair at
// indices 2 and 3, left before right. The hubs go under the model and the trails under the car.
void AddWheelsAndTrails(PathPlayer& car, engine::GameObject& model, Color trail) {
    auto* tail = car.gameObject().addComponent<PathCarTyreTail>();
    tail->mPathPlayer = &car;
    car.mPathCarTyreTail = tail;
    for (int i = 0; i < 4; ++i) {
        engine::Transform* wheel = model.transform().find(CarModel::kWheelNames[i]);
        // A model may lack a wheel; it then gets neither hub nor trail, and the tail's lists are
        // shorter.
        if (!wheel) continue;
        // The tyre lies on its side; a hub square to the car turns it about the axle, which is
        // the hub's own x.
        engine::GameObject* hub =
            Child(model, std::string(CarModel::kWheelNames[i]) + "Hub", wheel->localPosition());
        wheel->setParent(&hub->transform(), false);
        // The hub already stands where the wheel was, so the wheel's own offset has to be cleared
        // or it would count twice.
        wheel->setLocalPosition(Vec3::zero());
        hub->addComponent<PathCarTyreRotate>();
        if (i < 2) continue;  // trails run behind the rear wheels only
        // The streak hangs on the car and not on the hub, so the hub's spinning does not turn it.
        engine::GameObject* streak =
            Child(car.gameObject(), std::string("Trail") + (i == 2 ? "L" : "R"), {});
        streak->setActive(false);
        auto* renderer = streak->addComponent<engine::TrailRenderer>();
        renderer->time = 0.45f;
        renderer->minVertexDistance = 0.5f;
        renderer->startWidth = 0.22f;
        renderer->startColor = trail;
        // Keeps the trail's own colour and takes away its opacity, so the tail end fades without
        // changing tint.
        renderer->endColor = Color{trail.r, trail.g, trail.b, 0};
        // Hub and streak are appended together, so the same index in both lists means the same
        // wheel.
        tail->mWheelTransform.emplace_back(hub);
        tail->mWheelTailTransform.emplace_back(streak);
    }
}

// Stands 1.2 above the roof, the sum of the two height constants: on a car 1.4 high its base is at
// 2.6. It stays hidden until its object is activated.
void AddCrown(PathPlayer& car, engine::GameObject& body, const PathCarSize& size) {
    engine::GameObject* crown =
        Child(body, "Crown", {0, size.height + kPlateAboveRoof + kCrownAbovePlate, 0});
    crown->transform().setLocalScale(Vec3::one() * kCrownScale);
    crown->addComponent<engine::MeshRenderer>(CrownMesh(), nullptr);
    crown->addComponent<PathCrownRotation>();
    crown->setActive(false);
    car.mSelfCrown = crown;
}

void AddSpeedEffects(PathPlayer& car, engine::GameObject& body, const PathCarSize& size) {
    for (float side : {-1.0f, 1.0f}) {
        // Turned round: a particle system emits along its object's +z.
        engine::ParticleSystem* flame =
            Effect(body, side < 0 ? "BoostL" : "BoostR",
                   {side * size.width * 0.3f, 0.35f, -size.length * 0.5f - 0.1f}, {0, 180, 0});
        Flame(*flame);
        car.mSpeedUpParticleSystems.emplace_back(flame);
    }
    // At the front end; -60 degrees about x tilt the +z direction up, so the smoke leaves forward
    // and 60 degrees above the horizontal.
    engine::ParticleSystem* smoke =
        Effect(body, "SlowDown", {0, 0.3f, size.length * 0.5f}, {-60, 0, 0});
    smoke->emissionRate = 25.0f;
    smoke->startLifetimeMin = 0.5f;
    smoke->startLifetimeMax = 0.8f;
    smoke->startSpeedMin = 1.0f;
    smoke->startSpeedMax = 2.0f;
    smoke->startSizeMin = 0.5f;
    smoke->startSizeMax = 0.8f;
    // Particles double in size as they fade, from 0.5 to 0.8 up to 1.0 to 1.6, so the smoke seems
    // to spread.
    smoke->endSizeFactor = 2.0f;
    smoke->coneAngle = 40.0f;
    smoke->startColor = Color::rgb255(200, 205, 215, 150);
    smoke->endColor = Color::rgb255(150, 155, 165, 0);
    // The car holds this effect as an object, while the flames, the crash fire and the flight
    // effect are held as particle systems.
    car.mSlowDown = &smoke->gameObject();
}

void AddCrashFire(PathPlayer& car, engine::GameObject& body, const PathCarSize& size) {
    // Upward: the particles rise out of the wreck.
    engine::ParticleSystem* fire =
        Effect(body, "CrashFire", {0, size.height * 0.6f, 0}, {-90, 0, 0});
    // The burst gives the fire its first flash, and the steady rate below keeps it burning
    // afterwards.
    fire->bursts = {{0.0f, 30}};
    fire->emissionRate = 40.0f;
    fire->shape = engine::ParticleShape::Cone;
    // Tied to the width, so the fire's base stays within the body: a width of 2 gives a base 1.6
    // across.
    fire->shapeRadius = size.width * 0.4f;
    fire->coneAngle = 30.0f;
    fire->startLifetimeMin = 0.5f;
    fire->startLifetimeMax = 0.9f;
    fire->startSpeedMin = 2.0f;
    fire->startSpeedMax = 4.5f;
    fire->startSizeMin = 0.6f;
    fire->startSizeMax = 1.0f;
    fire->endSizeFactor = 1.8f;
    fire->drag = 1.0f;
    fire->startColor = Color::rgb255(255, 210, 80);
    fire->endColor = Color::rgb255(200, 40, 10, 0);
    fire->blend = engine::EffectBlend::Additive;
    car.mOilFireBoom = fire;
}

void AddFlightEffect(PathPlayer& car, engine::GameObject& body, const PathCarSize& size) {
    engine::ParticleSystem* sparkle =
        Effect(body, "FlyEffect", {0, size.height * 0.5f, -size.length * 0.3f}, {0, 180, 0});
    sparkle->shape = engine::ParticleShape::Sphere;
    // Wider than the car, so sparkles show beside it: with a width of 2 the sphere reaches 1.2 to
    // each side, 0.2 beyond the body.
    sparkle->shapeRadius = size.width * 0.6f;
    sparkle->emissionRate = 80.0f;
    sparkle->startLifetimeMin = 0.3f;
    sparkle->startLifetimeMax = 0.5f;
    sparkle->startSpeedMin = 0.5f;
    sparkle->startSpeedMax = 1.5f;
    sparkle->startSizeMin = 0.15f;
    sparkle->startSizeMax = 0.3f;
    sparkle->endSizeFactor = 0.2f;
    sparkle->startColor = Color::rgb255(255, 250, 200);
    sparkle->endColor = Color::rgb255(120, 200, 255, 0);
    sparkle->blend = engine::EffectBlend::Additive;
    car.mFlyParticleSystem = sparkle;
}

void AddLightBar(engine::GameObject& body, float roof) {
    // The bar is 0.1 high and centred 0.06 above the given roof height, which leaves 0.01 of
    // clearance so that the two surfaces do not flicker through each other.
    engine::GameObject* bar = Child(body, "LightBar", {0, roof + 0.06f, 0});
    bar->addComponent<engine::MeshRenderer>(
        engine::Primitives::box({0.9f, 0.1f, 0.26f}, Color::rgb255(30, 30, 34)), nullptr);
    for (float side : {-1.0f, 1.0f}) {
        // Each lamp is 0.38 wide and reaches from 0.05 to 0.43 from the middle, inside the bar's
        // half width of 0.45. Its underside sits 0.01 below the bar's top, so no gap shows.
        engine::GameObject* lamp =
            Child(*bar, side < 0 ? "LampRed" : "LampBlue", {side * 0.24f, 0.1f, 0});
        const Color glow = side < 0 ? Color::rgb255(255, 40, 40) : Color::rgb255(40, 90, 255);
        // The lamp's colour comes from its material and not from the mesh, unlike the bar's.
        lamp->addComponent<engine::MeshRenderer>(engine::Primitives::box({0.38f, 0.12f, 0.22f}),
                                                 engine::Material::make(glow, true));
    }
}
