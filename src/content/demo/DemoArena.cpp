// The vehicle demo's arena: its ground, its volumes and its scenery.
#include "content/demo/DemoArena.h"

#include <memory>
#include <string>
#include <vector>

#include "content/HitEffectTemplates.h"
#include "content/demo/DemoCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "race/CarDecor.h"
#include "race/RaceLayers.h"
#include "vehicles/BigThingHitSomeone.h"
#include "vehicles/CameraControl.h"
#include "vehicles/CameraMoveTrigger.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/MoveThingTrigger.h"
#include "vehicles/MoveWithVelocity.h"
#include "vehicles/SlowMotionTrigger.h"

namespace {
using engine::Color;
using engine::Vec3;

const Color kAsphalt = Color::rgb255(70, 74, 82);
const Color kWall = Color::rgb255(200, 200, 190);
const Color kRamp = Color::rgb255(235, 170, 40);
const Color kBigThing = Color::rgb255(170, 60, 50);

// A static box standing on its base at `at`, drawn and solid.
engine::GameObject* Block(engine::GameObject& root, const std::string& name, Vec3 at, Vec3 size,
                          Color color, const char* tag = "Wall") {
    engine::GameObject* block = AddChild(root, name, at);
    block->setTag(tag);
    AddChild(*block, "Model", {0, size.y * 0.5f, 0})
        ->addComponent<engine::MeshRenderer>(engine::Primitives::box(size, color), nullptr);
    auto* box = block->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter({0, size.y * 0.5f, 0});
    return block;
}

// A ramp rising toward +z from the ground to `height` over `length`.
void Ramp(engine::GameObject& root, const std::string& name, Vec3 at, float width, float length,
          float height) {
    const Vec3 size{width, height, length};
    engine::GameObject* ramp = AddChild(root, name, at + Vec3{0, height * 0.5f, 0});
    ramp->setTag("Ground");
    ramp->addComponent<engine::MeshRenderer>(engine::Primitives::wedge(size, kRamp), nullptr);
    const Vec3 h = size * 0.5f;
    ramp->addComponent<engine::MeshCollider>()->setConvexHull({{-h.x, -h.y, -h.z},
                                                               {h.x, -h.y, -h.z},
                                                               {-h.x, -h.y, h.z},
                                                               {h.x, -h.y, h.z},
                                                               {-h.x, h.y, h.z},
                                                               {h.x, h.y, h.z}});
}

// A volume for the player's car to drive through. It stays on the default layer, which the
// police cars' front and side volumes do not meet: a police car crossing it must not take it
// for the player.
engine::GameObject* Volume(engine::GameObject& root, const std::string& name, Vec3 at, Vec3 size) {
    engine::GameObject* volume = AddChild(root, name, at);
    volume->setTag("Trigger");
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter({0, size.y * 0.5f, 0});
    box->setTrigger(true);
    return volume;
}

// A heavy container truck standing across the street at `at`, that drives at `velocity` once
// the player's car reaches the volume across the street at startZ, wrecking what it meets.
void BigThing(engine::GameObject& root, const std::string& name, Vec3 at, Vec3 velocity,
              float startZ) {
    const Vec3 size{8.0f, 3.2f, 3.0f};
    engine::GameObject* thing = Block(root, name, at, size, kBigThing, "BigThing");
    thing->setLayer(RaceLayers::kCar);
    auto* body = thing->addComponent<engine::RigidBody>();
    body->setMass(kDemoBigThingMass);
    body->setConstraints(engine::FreezeRotation | engine::FreezePositionY);
    auto* mover = thing->addComponent<MoveWithVelocity>();
    mover->mRigidbody = body;
    mover->mVelocity = velocity;
    engine::GameObject* wreck = AddChild(*thing, "WreckVolume");
    wreck->setTag("BigThing");
    wreck->setLayer(RaceLayers::kCarVolume);
    auto* reach = wreck->addComponent<engine::BoxCollider>();
    reach->setSize(size + Vec3{1.0f, 0.0f, 1.0f});
    reach->setCenter({0, size.y * 0.5f, 0});
    reach->setTrigger(true);
    wreck->addComponent<BigThingHitSomeone>();
    engine::GameObject* start =
        Volume(root, name + "Start", {0, 0, startZ}, {kDemoArenaHalfWidth * 2, 4, 2});
    start->addComponent<MoveThingTrigger>()->mMoveWithVelocity = mover;
}

// Boxes, hydrants and bins in rows across the street from z0 on, every `pitch` metres.
void Props(engine::GameObject& root, float z0, int rows, float pitch) {
    const engine::Prefab kinds[] = {HitBoxPropTemplate(), HydrantPropTemplate(),
                                    TrashbinPropTemplate()};
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        for (float x = -18.0f; x <= 18.0f; x += 6.0f) {
            const float stagger = (row % 2) * 3.0f;
            engine::GameObject* prop = kinds[n % 3].instantiate(&root.transform());
            prop->transform().setLocalPosition({x + stagger, 0, z0 + row * pitch});
            ++n;
        }
    }
}
}  // namespace

void BuildDemoArenaGround(engine::GameObject& root) {
    const float length = kDemoArenaEndZ - kDemoArenaStartZ;
    const float middle = (kDemoArenaEndZ + kDemoArenaStartZ) * 0.5f;
    Block(root, "Ground", {0, -1, middle}, {kDemoArenaHalfWidth * 2 + 2, 1, length}, kAsphalt,
          "Ground");
    for (const float side : {-1.0f, 1.0f})
        Block(root, side < 0 ? "WallLeft" : "WallRight",
              {side * (kDemoArenaHalfWidth + 0.5f), 0, middle}, {1, 2, length}, kWall);
    Block(root, "WallStart", {0, 0, kDemoArenaStartZ - 0.5f}, {kDemoArenaHalfWidth * 2, 2, 1},
          kWall);
    Block(root, "WallEnd", {0, 0, kDemoArenaEndZ + 0.5f}, {kDemoArenaHalfWidth * 2, 2, 1}, kWall);
    Ramp(root, "RampLeft", {-14, 0, -70}, 8, 14, 1.6f);
    Ramp(root, "RampRight", {16, 0, 80}, 8, 14, 1.6f);
    Ramp(root, "Jump", {0, 0, kDemoJumpZ - 7}, 10, 14, 3.5f);
}

void BuildDemoArenaVolumes(engine::GameObject& root, CameraControl& camera) {
    // Over the landing after the jump: the car flies through it at a tenth of the pace.
    Volume(root, "SlowMotion", {0, 0.5f, kDemoJumpZ + 14}, {14, 9, 22})
        ->addComponent<SlowMotionTrigger>();
    // Beside the jump, and high over the far end where the big thing crosses.
    const struct {
        const char* name;
        Vec3 at, size, viewpoint;
    } views[] = {{"JumpView", {0, 0, kDemoJumpZ + 2}, {20, 8, 34}, {22, 6, kDemoJumpZ + 6}},
                 {"FarView", {0, 0, 190}, {60, 6, 30}, {0, 28, 160}}};
    for (const auto& view : views) {
        engine::GameObject* volume = Volume(root, view.name, view.at, view.size);
        auto* move = volume->addComponent<CameraMoveTrigger>();
        move->mCameraControl = &camera;
        move->mCameraPos = AddChild(root, std::string(view.name) + "Point", view.viewpoint);
    }
}

engine::Prefab DemoArenaSceneryTemplate(CarControllerForce& car) {
    engine::Ref<CarControllerForce> player = &car;
    return engine::Prefab("DemoArenaScenery", [player](engine::GameObject& root) {
        BigThing(root, "BigThingNear", {-kDemoArenaHalfWidth + 5, 0, -20}, {9, 0, 0}, -48);
        BigThing(root, "BigThingFar", {kDemoArenaHalfWidth - 5, 0, 130}, {-9, 0, 0}, 100);
        Props(root, -100, 2, 5);
        Props(root, 5, 3, 6);
        Props(root, 200, 2, 6);
        CarControllerForce* target = player.get();
        if (!target) return;
        for (const float x : {-6.0f, 6.0f})
            PlaceDemoChasePolice(root, {x, 0, -140}, *target);
        PlaceDemoBlockPolice(root, {4, 0, 240}, *target);
        PlaceDemoSideStreetPolice(root, {-26, 0, -40}, {-8, 0, -40}, *target);
    });
}
