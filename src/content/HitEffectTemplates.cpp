// HitEffectTemplates: the looks of the hit effects and the props, and how they are put together.
#include "content/HitEffectTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "race/BoomTrigger.h"
#include "race/FireWorkTrigger.h"
#include "race/HitBoxEffectTrigger.h"
#include "race/HitEffectManager.h"
#include "race/HitHydrantTrigger.h"
#include "race/HitTrashbinTrigger.h"
#include "race/ParticleEnterTrigger.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Vec3;

// What sets one effect apart; the rest are the defaults of a one-shot burst.
struct Look {
    // Particles change from start to end; every look below gives end a zero fourth component, so
    // its particles fade out instead of vanishing at full strength.
    Color start;
    Color end;
    // Each Min and Max pair is a range for a particle's starting value. Looks that leave a pair
    // out rely on these defaults: kPaper and kLeaves on the sizes, kDust, kSplinters and kRubbish
    // on the lifetimes.
    float sizeMin = 0.2f, sizeMax = 0.4f;
    float speedMin = 3.0f, speedMax = 6.0f;
    float lifeMin = 0.4f, lifeMax = 0.8f;
    // A factor on gravity: 0 lets particles keep their course, and the negative values of kSmoke
    // and kFireball make them rise.
    float gravity = 1.0f;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float coneAngle = 25.0f;
    float rate = 0.0f;      // particles a second while playing
    // Zero means that Effect writes no burst list at all.
    int burst = 0;          // particles at the start of each play
    float duration = 0.1f;  // seconds a play lasts
    bool looping = false;
    bool playOnAwake = false;
    bool additive = false;
};

// The position is local to the parent, so whatever is built this way moves and turns with it.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, Vec3 at = {}) {
    engine::GameObject* o = engine::World::current().createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    return o;
}

// Adds a particle system to an object that already exists and copies the look into it. Callers
// that need the object inactive or turned do that themselves, as Jets does.
engine::ParticleSystem* Effect(engine::GameObject& object, const Look& look) {
    auto* p = object.addComponent<engine::ParticleSystem>();
    p->startColor = look.start;
    p->endColor = look.end;
    p->startSizeMin = look.sizeMin;
    p->startSizeMax = look.sizeMax;
    p->startSpeedMin = look.speedMin;
    p->startSpeedMax = look.speedMax;
    p->startLifetimeMin = look.lifeMin;
    p->startLifetimeMax = look.lifeMax;
    p->gravityModifier = look.gravity;
    p->shape = look.shape;
    p->coneAngle = look.coneAngle;
    p->emissionRate = look.rate;
    // Bursts and blend are written only when the look asks for them; otherwise the particle system
    // keeps its own defaults. A burst is entered at time zero, so it comes out at once when a play
    // starts.
    if (look.burst > 0) p->bursts = {{0.0f, look.burst}};
    p->duration = look.duration;
    p->looping = look.looping;
    p->playOnAwake = look.playOnAwake;
    if (look.additive) p->blend = engine::EffectBlend::Additive;
    return p;
}

engine::ParticleSystem* EffectChild(engine::GameObject& parent, const std::string& name,
                                    const Look& look, Vec3 at = {}) {
    return Effect(*Child(parent, name, at), look);
}

// Cone effects open along the object's +z; these turn it to face up.
engine::ParticleSystem* UpwardEffect(engine::GameObject& parent, const std::string& name,
                                     const Look& look) {
    engine::ParticleSystem* p = EffectChild(parent, name, look);
    // Turning by -90 degrees about x takes the direction (0, 0, 1) to (0, 1, 0). The angle is
    // local, so "up" is the parent's up and tilts with it.
    p->transform().setLocalEulerAngles({-90, 0, 0});
    return p;
}

// All 25 particles leave at the start and live half a second at most, so an impact is over quickly
// and its pool entry is soon free of visible particles.
const Look kImpact{.start = Color::rgb255(255, 200, 90),
                   .end = Color::rgb255(255, 80, 20, 0),
                   .sizeMin = 0.15f,
                   .sizeMax = 0.3f,
                   .speedMin = 5.0f,
                   .speedMax = 9.0f,
                   .lifeMin = 0.25f,
                   .lifeMax = 0.5f,
                   .burst = 25,
                   .additive = true};
// Set apart from kImpact by larger, slower and longer-lived particles that turn grey, and by
// normal blending, since grey added to the picture would brighten it instead of looking like
// smoke.
const Look kHeavyImpact{.start = Color::rgb255(255, 170, 60),
                        .end = Color::rgb255(90, 90, 95, 0),
                        .sizeMin = 0.4f,
                        .sizeMax = 0.8f,
                        .speedMin = 4.0f,
                        .speedMax = 8.0f,
                        .lifeMin = 0.4f,
                        .lifeMax = 0.8f,
                        .gravity = 0.5f,
                        .burst = 45};
// This look and those after it up to kBags set neither a rate nor a burst, so these templates do
// not fix how many particles a hit throws. They are the parts of the two clusters, where kDust and
// kPaper are the placed elements.
const Look kDust{.start = Color::rgb255(190, 180, 160, 160),
                 .end = Color::rgb255(190, 180, 160, 0),
                 .sizeMin = 0.5f,
                 .sizeMax = 0.9f,
                 .speedMin = 0.5f,
                 .speedMax = 1.5f,
                 .gravity = 0.0f};
const Look kBoards{.start = Color::rgb255(170, 120, 70),
                   .end = Color::rgb255(140, 95, 55, 0),
                   .sizeMin = 0.3f,
                   .sizeMax = 0.5f,
                   .speedMin = 4.0f,
                   .speedMax = 7.0f,
                   .lifeMin = 0.8f,
                   .lifeMax = 1.2f};
const Look kSplinters{.start = Color::rgb255(210, 170, 110),
                      .end = Color::rgb255(210, 170, 110, 0),
                      .sizeMin = 0.08f,
                      .sizeMax = 0.15f,
                      .speedMin = 5.0f,
                      .speedMax = 9.0f};
// Low gravity and a longer life than the rubbish let the paper drift after the heavier pieces have
// gone.
const Look kPaper{.start = Color::rgb255(235, 235, 225),
                  .end = Color::rgb255(235, 235, 225, 0),
                  .speedMin = 2.0f,
                  .speedMax = 4.0f,
                  .lifeMin = 1.0f,
                  .lifeMax = 1.5f,
                  .gravity = 0.2f};
const Look kRubbish{.start = Color::rgb255(120, 110, 90),
                    .end = Color::rgb255(120, 110, 90, 0),
                    .sizeMin = 0.1f,
                    .sizeMax = 0.2f,
                    .speedMin = 3.0f,
                    .speedMax = 6.0f};
const Look kCans{.start = Color::rgb255(200, 60, 50),
                 .end = Color::rgb255(200, 200, 210, 0),
                 .sizeMin = 0.15f,
                 .sizeMax = 0.2f,
                 .speedMin = 4.0f,
                 .speedMax = 7.0f,
                 .lifeMin = 0.8f,
                 .lifeMax = 1.1f};
const Look kBags{.start = Color::rgb255(40, 40, 45),
                 .end = Color::rgb255(40, 40, 45, 0),
                 .sizeMin = 0.35f,
                 .sizeMax = 0.5f,
                 .speedMin = 2.0f,
                 .speedMax = 4.0f,
                 .lifeMin = 0.8f,
                 .lifeMax = 1.1f};
// A jet from a broken hydrant gushes for three seconds each time it is played.
const Look kWaterJet{.start = Color::rgb255(200, 230, 255, 220),
                     .end = Color::rgb255(170, 210, 255, 0),
                     .sizeMin = 0.2f,
                     .sizeMax = 0.35f,
                     .speedMin = 8.0f,
                     .speedMax = 11.0f,
                     .lifeMin = 0.8f,
                     .lifeMax = 1.2f,
                     .shape = engine::ParticleShape::Cone,
                     .coneAngle = 8.0f,
                     .rate = 120.0f,
                     .duration = 3.0f,
                     .playOnAwake = true};
// Looping, so duration is just the length of one cycle and the fire does not end by itself. At 35
// particles a second living 0.4 to 0.8 seconds, about 14 to 28 are alive at a time.
const Look kFlames{.start = Color::rgb255(255, 190, 60),
                   .end = Color::rgb255(230, 50, 20, 0),
                   .sizeMin = 0.5f,
                   .sizeMax = 0.9f,
                   .speedMin = 1.5f,
                   .speedMax = 3.0f,
                   .lifeMin = 0.4f,
                   .lifeMax = 0.8f,
                   .gravity = 0.0f,
                   .shape = engine::ParticleShape::Cone,
                   .coneAngle = 20.0f,
                   .rate = 35.0f,
                   .duration = 1.0f,
                   .looping = true,
                   .playOnAwake = true,
                   .additive = true};
const Look kSmoke{.start = Color::rgb255(60, 60, 65, 180),
                  .end = Color::rgb255(40, 40, 45, 0),
                  .sizeMin = 0.8f,
                  .sizeMax = 1.2f,
                  .speedMin = 1.0f,
                  .speedMax = 2.0f,
                  .lifeMin = 1.5f,
                  .lifeMax = 2.5f,
                  .gravity = -0.05f,
                  .shape = engine::ParticleShape::Cone,
                  .coneAngle = 15.0f,
                  .rate = 12.0f,
                  .duration = 1.0f,
                  .looping = true,
                  .playOnAwake = true};
// One burst and no play on awake, so the bush keeps its leaves until something plays the effect.
const Look kLeaves{.start = Color::rgb255(70, 150, 60),
                   .end = Color::rgb255(110, 160, 60, 0),
                   .speedMin = 2.0f,
                   .speedMax = 5.0f,
                   .lifeMin = 1.0f,
                   .lifeMax = 1.6f,
                   .gravity = 0.3f,
                   .burst = 40};
// Plays on awake, so activating its object is what sets the explosion off; BoomVolumeTemplate
// keeps that object inactive for this reason.
const Look kFireball{.start = Color::rgb255(255, 220, 120),
                     .end = Color::rgb255(120, 40, 20, 0),
                     .sizeMin = 1.5f,
                     .sizeMax = 3.0f,
                     .speedMin = 6.0f,
                     .speedMax = 12.0f,
                     .lifeMin = 0.6f,
                     .lifeMax = 1.2f,
                     .gravity = -0.1f,
                     .burst = 120,
                     .duration = 1.0f,
                     .playOnAwake = true,
                     .additive = true};
// Short, so that a firing after the shortest pause finds it done.
const Look kFireWork{.start = Color::rgb255(255, 120, 220),
                     .end = Color::rgb255(120, 200, 255, 0),
                     .sizeMin = 0.25f,
                     .sizeMax = 0.4f,
                     .speedMin = 6.0f,
                     .speedMax = 8.0f,
                     .lifeMin = 0.8f,
                     .lifeMax = 1.3f,
                     .gravity = 0.3f,
                     .burst = 80,
                     .duration = 0.05f,
                     .additive = true};

// Appends size independent copies of one look as children of the manager, named by index: a size
// of 3 gives HitBigThing0 to HitBigThing2 in that order. Unlike a cluster's parts, the copies can
// stand at different places at the same time.
void Pool(HitEffectManager& manager, ParticleList& pool, const std::string& name, int size,
          const Look& look) {
    for (int i = 0; i < size; ++i)
        pool.emplace_back(EffectChild(manager.gameObject(), name + std::to_string(i), look));
}

// The placed element 0 with the others as its children, so they burst where it stands.
void Cluster(HitEffectManager& manager, ParticleList& pool, const std::string& name,
             const Look& placed, std::initializer_list<Look> others) {
    // Element 0 hangs on the manager and the others hang on element 0 at its origin, so moving
    // element 0 moves the whole cluster. It must stay first in the list.
    engine::ParticleSystem* root = EffectChild(manager.gameObject(), name, placed);
    pool.emplace_back(root);
    // Counting starts at 1 because the root has taken index 0, so the number in a child's name
    // equals its index in the pool.
    int i = 1;
    for (const Look& look : others)
        pool.emplace_back(EffectChild(root->gameObject(), name + std::to_string(i++), look));
}

// The jets are kept apart from Pool because each needs an object that is inactive and turned to
// face up.
void Jets(HitEffectManager& manager) {
    for (int i = 0; i < kHydrantPool; ++i) {
        engine::GameObject* jet = Child(manager.gameObject(), "Hydrant" + std::to_string(i));
        // kWaterJet plays on awake, so an active jet would gush without a hit. Once activated, it
        // emits for 3 seconds at 120 particles a second, about 360 in all.
        jet->setActive(false);
        jet->transform().setLocalEulerAngles({-90, 0, 0});
        manager.mHydrant.emplace_back(Effect(*jet, kWaterJet));
    }
}

// A light body with its model, its collider and the prop's rule; the origin on the ground.
template <class Rule>
void Prop(engine::GameObject& root, std::shared_ptr<engine::Mesh> mesh, Vec3 size, float mass) {
    // Half the height lifts a mesh built around its own centre until it stands on the ground: a
    // hydrant 0.8 high gets its middle at 0.4. The collider uses the same centre, so the two stay
    // together.
    const Vec3 middle{0, size.y * 0.5f, 0};
    Child(root, "Model", middle)->addComponent<engine::MeshRenderer>(std::move(mesh), nullptr);
    auto* collider = root.addComponent<engine::BoxCollider>();
    collider->setSize(size);
    collider->setCenter(middle);
    root.addComponent<engine::RigidBody>()->setMass(mass);
    // The rule sits on the root beside the collider and the body, while the visible model is a
    // child that can be changed without touching them.
    root.addComponent<Rule>();
}

// Makes the root a box that is entered rather than bumped into. Its centre is raised by half its
// height, so a box 4 high reaches from the ground to 4 above the root.
void Volume(engine::GameObject& root, Vec3 size) {
    root.setTag("Trigger");
    root.setLayer(RaceLayers::kIgnoreRaycast);  // out of the cars' look-ahead rays
    auto* volume = root.addComponent<engine::BoxCollider>();
    volume->setSize(size);
    volume->setCenter({0, size.y * 0.5f, 0});
    volume->setTrigger(true);
}

}  // namespace

// Any variant is accepted: multiples of kWreckFireVariants give plain flames and all the rest give
// flames with smoke, so with two variants 0 and 2 are plain and 1 is smoky. Raising the constant
// adds no new look until a branch is added here.
engine::Prefab WreckFireTemplate(int variant) {
    static const engine::Prefab flames(
        "WreckFire", [](engine::GameObject& root) { UpwardEffect(root, "Flames", kFlames); });
    static const engine::Prefab smoky("WreckFireSmoke", [](engine::GameObject& root) {
        UpwardEffect(root, "Flames", kFlames);
        // The offset is in the root's axes, not in those of the turned effect, so y still means up
        // and the smoke starts 0.6 above the foot of the flames.
        UpwardEffect(root, "Smoke", kSmoke)->transform().setLocalPosition({0, 0.6f, 0});
    });
    return variant % kWreckFireVariants == 0 ? flames : smoky;
}

// The manager component is added first, since the helpers reach the root through it and fill its
// lists.
engine::Prefab HitEffectManagerTemplate() {
    static const engine::Prefab prefab("HitEffectManager", [](engine::GameObject& root) {
        auto* manager = root.addComponent<HitEffectManager>();
        Pool(*manager, manager->mHitBigThing, "HitBigThing", kHitBigThingPool, kImpact);
        Pool(*manager, manager->mHitBigThing2, "HitBigThing2", kHitBigThingPool2, kHeavyImpact);
        // The order of the looks fixes the indices: in mHitBox 0 is dust, 1 boards and 2
        // splinters; in mHitTrashbin 0 is paper, 1 rubbish, 2 cans and 3 bags.
        Cluster(*manager, manager->mHitBox, "HitBox", kDust, {kBoards, kSplinters});
        Cluster(*manager, manager->mHitTrashbin, "HitTrashbin", kPaper, {kRubbish, kCans, kBags});
        Jets(*manager);
        // These are templates to be copied, not live effects, and each stands at the index of its
        // variant.
        for (int i = 0; i < kWreckFireVariants; ++i)
            manager->mFireTemplateList.push_back(WreckFireTemplate(i));
    });
    return prefab;
}

engine::Prefab HitBoxPropTemplate() {
    static const engine::Prefab prefab("Box", [](engine::GameObject& root) {
        // One size serves both the mesh and the collider, so the two cannot drift apart.
        const Vec3 size{1.0f, 1.0f, 1.0f};
        Prop<HitBoxEffectTrigger>(root, engine::Primitives::box(size, Color::rgb255(190, 140, 80)),
                                  size, 20.0f);
    });
    return prefab;
}

engine::Prefab HydrantPropTemplate() {
    static const engine::Prefab prefab("Hydrant", [](engine::GameObject& root) {
        // The collider's size is written by hand from the cylinder: radius 0.2 gives 0.4 across,
        // and the height is 0.8. Change both together. This is the heaviest of the three props, at
        // 60 against 20 for the box and 30 for the bin.
        Prop<HitHydrantTrigger>(
            root, engine::Primitives::cylinder(0.2f, 0.8f, 10, Color::rgb255(210, 40, 35)),
            {0.4f, 0.8f, 0.4f}, 60.0f);
    });
    return prefab;
}

engine::Prefab TrashbinPropTemplate() {
    static const engine::Prefab prefab("Trashbin", [](engine::GameObject& root) {
        // Radius 0.35 gives the collider's width of 0.7. It is a box around a round bin, so its
        // corners stand out a little beyond the mesh.
        Prop<HitTrashbinTrigger>(
            root, engine::Primitives::cylinder(0.35f, 1.0f, 12, Color::rgb255(60, 120, 70)),
            {0.7f, 1.0f, 0.7f}, 30.0f);
    });
    return prefab;
}

// Does not go through Prop, because a bush gets no rigid body and so is not thrown about like the
// other props.
engine::Prefab BushPropTemplate() {
    static const engine::Prefab prefab("Bush", [](engine::GameObject& root) {
        Child(root, "Model", {0, 0.6f, 0})
            ->addComponent<engine::MeshRenderer>(
                engine::Primitives::sphere(0.7f, 6, 10, Color::rgb255(60, 130, 55)), nullptr);
        auto* collider = root.addComponent<engine::BoxCollider>();
        // The box reaches from 0 to 1.2 above the ground, while the sphere of radius 0.7 around
        // the same centre reaches from -0.1 to 1.3, so the foliage is sunk slightly into the
        // ground and overlaps the collider's faces.
        collider->setSize({1.2f, 1.2f, 1.2f});
        collider->setCenter({0, 0.6f, 0});
        root.addComponent<ParticleEnterTrigger>()->mParticle =
            EffectChild(root, "Leaves", kLeaves, {0, 0.6f, 0});
    });
    return prefab;
}

engine::Prefab BoomVolumeTemplate() {
    static const engine::Prefab prefab("BoomVolume", [](engine::GameObject& root) {
        Volume(root, {12.0f, 4.0f, 3.0f});
        // The volume is 3 deep, so it ends 1.5 ahead of the root; the explosion stands at 8, which
        // is 6.5 beyond that face along the root's +z. Turning the volume round puts the explosion
        // on the other side.
        engine::GameObject* boom = Child(root, "BoomEffect", {0, 1.0f, 8.0f});
        Effect(*boom, kFireball);
        boom->setActive(false);
        // The trigger is given the object and not the particle system, as the effect starts by
        // activation.
        root.addComponent<BoomTrigger>()->mBoomEffect = boom;
    });
    return prefab;
}

engine::Prefab FireWorkVolumeTemplate() {
    static const engine::Prefab prefab("FireWorkVolume", [](engine::GameObject& root) {
        Volume(root, {12.0f, 4.0f, 3.0f});
        // Here the trigger is given the particle system itself: the object stays active and
        // kFireWork does not play on awake. The burst opens 14 above the road and 10 ahead, and
        // its particles are gone after 1.3 seconds at most.
        root.addComponent<FireWorkTrigger>()->mFireWork =
            EffectChild(root, "FireWork", kFireWork, {0, 14.0f, 10.0f});
    });
    return prefab;
}
