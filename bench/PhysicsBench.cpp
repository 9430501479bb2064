// Physics step cost in a scene shaped like a full path race (24 frozen cars riding moving
// parents, 8 free bodies, 100 static colliders, 30 trigger volumes), next to a bare Bullet world
// holding the same shapes and stepped the same way.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

// Times one physics step of the same scene twice, through the engine and through Bullet directly,
// so that the difference shows what the engine's layer costs. Both benchmarks take positions,
// static sizes and speeds from Layout, which computes them from an index alone and so keeps the
// scenes alike. Building a scene is not timed; each iteration moves the cars and then steps once
// by kStep. Bullet's boxes take half extents where the engine's colliders take full sizes, so a
// change to a size must be made in both forms.
constexpr float kStep = 0.02f;
constexpr int kCars = 24;
constexpr int kFree = 8;
constexpr int kStatics = 100;
constexpr int kTriggers = 30;
// The ground tiles are spread over this length, and cars that pass it start again near 0.
constexpr float kTrack = 400.0f;

struct Layout {
    // Four cars to a row, at x = -3, -1, 1 and 3, with rows 8 apart. The integer division picks
    // the row: car 6 is at x = 1, z = 8.
    static engine::Vec3 car(int i) { return {-3.0f + 2.0f * (i % 4), 0.6f, 8.0f * (i / 4)}; }
    static engine::Vec3 free(int i) { return {-6.0f + 1.6f * i, 0.6f, 30.0f}; }
    // A road of ground tiles with barriers along both sides.
    static engine::Vec3 staticPos(int i) {
        // Forty tiles, each 10 long and centred 10 apart. The centre at -0.5 with a height of 1
        // puts the road's surface at y = 0.
        if (i < 40) return {0.0f, -0.5f, kTrack * i / 40.0f};
        // The other sixty alternate between the two edges of the 14-wide road: number 41 stands at
        // x = 7, z = 6.67.
        float side = i % 2 ? 7.0f : -7.0f;
        return {side, 1.0f, kTrack * (i - 40) / 60.0f};
    }
    static engine::Vec3 staticSize(int i) {
        // Splits at the same index, 40, as staticPos; the two must change together.
        return i < 40 ? engine::Vec3{14.0f, 1.0f, kTrack / 40.0f} : engine::Vec3{1.0f, 2.0f, 6.0f};
    }
    static engine::Vec3 trigger(int i) { return {0.0f, 1.0f, 12.0f * i}; }
    // Speeds run from 18 to 22, so cars in one lane close in on each other: car 0 moves 0.36 per
    // step and car 4, behind it in index and one row ahead, 0.44.
    static float laneSpeed(int i) { return 18.0f + (i % 5); }
};

void BM_EnginePhysicsStep(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = world.ensureService<engine::PhysicsWorld>();
    std::vector<engine::Transform*> lanes;
    for (int i = 0; i < kCars; ++i) {
        engine::GameObject* lane = world.createObject("Lane");
        lane->transform().setPosition(Layout::car(i));
        // The car's body is a child of the lane object, and the loop moves only the parent, so the
        // step also has to pick up motion that comes from above a frozen body.
        engine::GameObject* body = world.createObject("Car", &lane->transform());
        body->transform().setLocalPosition({});
        body->addComponent<engine::RigidBody>()->setConstraints(engine::FreezeAll);
        body->addComponent<engine::BoxCollider>()->setSize({1.6f, 1.2f, 3.6f});
        lanes.push_back(&lane->transform());
    }
    for (int i = 0; i < kFree; ++i) {
        engine::GameObject* o = world.createObject("Crate");
        o->transform().setPosition(Layout::free(i));
        o->addComponent<engine::BoxCollider>();
        o->addComponent<engine::RigidBody>()->setMass(50.0f);
    }
    for (int i = 0; i < kStatics; ++i) {
        engine::GameObject* o = world.createObject("Road");
        o->transform().setPosition(Layout::staticPos(i));
        o->addComponent<engine::BoxCollider>()->setSize(Layout::staticSize(i));
    }
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject* o = world.createObject("Gate");
        o->transform().setPosition(Layout::trigger(i));
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize({12.0f, 2.0f, 1.0f});
        c->setTrigger(true);
    }
    for (auto _ : state) {
        for (int i = 0; i < kCars; ++i) {
            engine::Vec3 p = lanes[i]->position();
            p.z += Layout::laneSpeed(i) * kStep;
            // Subtracting the length instead of setting 0 keeps the overshoot: 400.2 becomes 0.2.
            // The moves are timed in both benchmarks.
            if (p.z > kTrack) p.z -= kTrack;
            lanes[i]->setPosition(p);
        }
        physics.physicsStep(kStep);
    }
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

btVector3 bt(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Takes half extents. Bullet keeps raw pointers to the shape and body, which stay valid as the
    // vectors grow because only the owning pointers move.
    auto add = [&](engine::Vec3 half, engine::Vec3 pos, float mass, int flags) {
        shapes.push_back(std::make_unique<btBoxShape>(bt(half)));
        btVector3 inertia(0, 0, 0);
        // A mass of 0 marks a body that forces do not move, so inertia is computed only for the
        // crates.
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(bt(pos));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // Keeps the cars out of Bullet's sleeping, as they are moved by hand and not by forces.
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
            body->setActivationState(DISABLE_DEACTIVATION);
        // The filter is spelled out because Bullet's default does not pair static and kinematic
        // bodies with each other, and a car passing through a trigger would go unreported.
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(body));
        return static_cast<btRigidBody*>(objects.back().get());
    };
    std::vector<btRigidBody*> cars;
    for (int i = 0; i < kCars; ++i)
        cars.push_back(
            add({0.8f, 0.6f, 1.8f}, Layout::car(i), 0, btCollisionObject::CF_KINEMATIC_OBJECT));
    for (int i = 0; i < kFree; ++i)
        add({0.5f, 0.5f, 0.5f}, Layout::free(i), 50.0f, 0);
    for (int i = 0; i < kStatics; ++i)
        add(Layout::staticSize(i) * 0.5f, Layout::staticPos(i), 0, 0);
    for (int i = 0; i < kTriggers; ++i)
        add({6.0f, 1.0f, 0.5f}, Layout::trigger(i), 0, btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (auto _ : state) {
        for (int i = 0; i < kCars; ++i) {
            btTransform t = cars[i]->getWorldTransform();
            float z = t.getOrigin().z() + Layout::laneSpeed(i) * kStep;
            if (z > kTrack) z -= kTrack;
            t.getOrigin().setZ(z);
            cars[i]->setWorldTransform(t);
        }
        // With 0 as the maximum of substeps, Bullet advances by exactly the time given, in one
        // step, instead of dividing it into fixed steps.
        world.stepSimulation(kStep, 0);
        int touching = 0;
        // A manifold can exist for two boxes that are merely near each other, so only those with
        // contact points count. Reading them stands for the work of collecting contacts.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
        benchmark::DoNotOptimize(touching);
    }
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
