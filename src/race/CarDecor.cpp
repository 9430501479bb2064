// The decorations every race car shares.
#include "race/CarDecor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace {
using engine::Color;
using engine::Vec3;

// An effect on an object of its own, so showing it is activating the object.
engine::ParticleSystem* Effect(engine::GameObject& body, const std::string& name, Vec3 at,
                               Vec3 euler) {
    // The object is placed, turned and switched off before the particle system is added, so the
    // component joins an object that is already inactive. The caller gets the component and
    // reaches the object through it.
    engine::GameObject* o = AddChild(body, name, at);
    o->transform().setLocalEulerAngles(euler);
    o->setActive(false);
    return o->addComponent<engine::ParticleSystem>();
}

// Flames streaming back from an exhaust; the car outruns them, so they draw a short tail.
void Flame(engine::ParticleSystem& p) {
    // At speeds of 4 to 7 and lives of 0.2 to 0.35 s, a particle covers about 0.8 to 2.5 m
    // relative to its emitter's motion before it dies; longer lives or higher speeds stretch the
    // tail.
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
    // The end colour has zero alpha, so a flame fades out over its life instead of vanishing at
    // full strength.
    p.endColor = Color::rgb255(255, 90, 30, 0);
    p.blend = engine::EffectBlend::Additive;
}
}  // namespace

// The new object is made in the current world with the parent's transform as its parent, so `at`
// is read in the parent's space. A world must be current when this is called.
engine::GameObject* AddChild(engine::GameObject& parent, const std::string& name, Vec3 at) {
    engine::GameObject* o = engine::World::current().createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    return o;
}

void AddPart(engine::GameObject& model, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
             Vec3 at, Color color) {
    // Each call makes a material of its own for the colour, while the mesh is passed on as the
    // shared pointer it came in.
    AddChild(model, name, at)
        ->addComponent<engine::MeshRenderer>(mesh, engine::Material::make(color));
}

// The boosts come back as particle systems and the smoke as its object. The left flame is pushed
// first, so boosts[0] is at -x and boosts[1] at +x.
SpeedEffects AddSpeedEffects(engine::GameObject& body, const CarSize& size) {
    SpeedEffects effects{};
    // For a car 1.9 wide and 4.2 long the flames sit at x = -0.57 and 0.57 and z = -2.2, which is
    // 0.1 m behind the tail.
    for (float side : {-1.0f, 1.0f}) {
        // Turned round: a particle system emits along its object's +z.
        engine::ParticleSystem* flame =
            Effect(body, side < 0 ? "BoostL" : "BoostR",
                   {side * size.width * 0.3f, 0.35f, -size.length * 0.5f - 0.1f}, {0, 180, 0});
        Flame(*flame);
        effects.boosts.push_back(flame);
    }
    // Tilting by -90 about x points the emitter straight up, as the crash fire does; -60 stops 30
    // degrees short, so the smoke rises from the nose and leans forward.
    engine::ParticleSystem* smoke =
        Effect(body, "SlowDown", {0, 0.3f, size.length * 0.5f}, {-60, 0, 0});
    smoke->emissionRate = 25.0f;
    smoke->startLifetimeMin = 0.5f;
    smoke->startLifetimeMax = 0.8f;
    smoke->startSpeedMin = 1.0f;
    smoke->startSpeedMax = 2.0f;
    smoke->startSizeMin = 0.5f;
    smoke->startSizeMax = 0.8f;
    // The smoke spreads as it thins: a particle born at 0.8 ends at 1.6 while its alpha falls from
    // 150 to 0.
    smoke->endSizeFactor = 2.0f;
    smoke->coneAngle = 40.0f;
    smoke->startColor = Color::rgb255(200, 205, 215, 150);
    smoke->endColor = Color::rgb255(150, 155, 165, 0);
    effects.slowDown = &smoke->gameObject();
    return effects;
}

engine::ParticleSystem* AddCrashFire(engine::GameObject& body, const CarSize& size) {
    // Upward: the particles rise out of the wreck.
    engine::ParticleSystem* fire =
        Effect(body, "CrashFire", {0, size.height * 0.6f, 0}, {-90, 0, 0});
    // The burst gives the first flash, and the steady rate below keeps the fire burning after it.
    fire->bursts = {{0.0f, 30}};
    fire->emissionRate = 40.0f;
    fire->shape = engine::ParticleShape::Cone;
    // For a car 1.9 wide the radius is 0.76, so the base of the fire is 1.52 across and stays
    // within the body's sides.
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
    return fire;
}

engine::ParticleSystem* AddFlightEffect(engine::GameObject& body, const CarSize& size) {
    engine::ParticleSystem* sparkle =
        Effect(body, "FlyEffect", {0, size.height * 0.5f, -size.length * 0.3f}, {0, 180, 0});
    sparkle->shape = engine::ParticleShape::Sphere;
    // For a width of 1.9 the radius is 1.14, more than the 0.95 from the centre line to the side,
    // so the sparkle reaches out past the body.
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
    return sparkle;
}

void AddLightBar(engine::GameObject& body, float roof) {
    engine::GameObject* bar = AddChild(body, "LightBar", {0, roof + 0.06f, 0});
    bar->addComponent<engine::MeshRenderer>(
        engine::Primitives::box({0.9f, 0.1f, 0.26f}, Color::rgb255(30, 30, 34)), nullptr);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* lamp =
            AddChild(*bar, side < 0 ? "LampRed" : "LampBlue", {side * 0.24f, 0.1f, 0});
        // The bar's colour goes into its box, but a lamp's goes into its material, made with the
        // same flag that CarModel uses for its unlit lights.
        const Color glow = side < 0 ? Color::rgb255(255, 40, 40) : Color::rgb255(40, 90, 255);
        lamp->addComponent<engine::MeshRenderer>(engine::Primitives::box({0.38f, 0.12f, 0.22f}),
                                                 engine::Material::make(glow, true));
    }
}
