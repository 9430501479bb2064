// Physics step cost in a scene shaped like the driving arena: force-driven cars circling and
// ramming each other on a walled ground with ramps, heavy obstacles, light props and volumes,
// stepped by hand through the engine (their pushes given at each step by a component, their hits
// heard by one) next to a bare Bullet world holding the same bodies and pushed the same way.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCars = 14;    // the player's car and the police
constexpr int kHeavy = 4;    // big things
constexpr int kProps = 30;   // boxes, bins, cones
constexpr int kVolumes = 8;  // slow motion, viewpoints, drive cuts ...
constexpr float kCarMass = 1500.0f;
constexpr float kHeavyMass = 20000.0f;
constexpr float kPropMass = 40.0f;
constexpr int kEpisodeSteps = 1000;  // 20 s of driving
// Each car is pulled toward the arena's middle and pushed round it, so the cars keep circling
// and meet each other, the props and the big things for as long as the benchmark runs.
constexpr float kPull = 1500.0f;   // newtons per metre from the middle
constexpr float kSwirl = 9000.0f;  // newtons across the pull

struct Box {
    engine::Vec3 at, size;
};

const engine::Vec3 kCarSize{1.8f, 1.2f, 4.0f};
const engine::Vec3 kHeavySize{3.0f, 3.0f, 8.0f};
const engine::Vec3 kPropSize{0.8f, 0.8f, 0.8f};

engine::Vec3 carAt(int i) {
    return {-30.0f + 4.5f * (i % 7), 0.7f, -20.0f + 40.0f * (i / 7)};
}
engine::Vec3 heavyAt(int i) {
    return {-25.0f + 16.0f * i, 1.6f, 0.0f};
}
engine::Vec3 propAt(int i) {
    return {-20.0f + 4.0f * (i % 10), 0.45f, -8.0f + 8.0f * (i / 10)};
}
// Ground, four walls and four ramp blocks.
std::vector<Box> statics() {
    return {{{0, -0.5f, 0}, {120, 1, 120}},   {{0, 1.5f, 60}, {120, 3, 1}},
            {{0, 1.5f, -60}, {120, 3, 1}},    {{60, 1.5f, 0}, {1, 3, 120}},
            {{-60, 1.5f, 0}, {1, 3, 120}},    {{40, 0.3f, 40}, {8, 0.6f, 10}},
            {{-40, 0.3f, 40}, {8, 0.6f, 10}}, {{40, 0.3f, -40}, {8, 0.6f, 10}},
            {{-40, 0.3f, -40}, {8, 0.6f, 10}}};
}
engine::Vec3 volumeAt(int i) {
    return {-42.0f + 12.0f * i, 2.0f, 30.0f};
}

engine::Vec3 drive(engine::Vec3 p) {
    return {-kPull * p.x + kSwirl * (p.z > 0 ? 1.0f : -1.0f), 0.0f,
            -kPull * p.z - kSwirl * (p.x > 0 ? 1.0f : -1.0f)};
}

// Gives every car its push at each physics step, as the car controllers do.
class ArenaDrive : public engine::Component {
  public:
    std::vector<engine::RigidBody*> cars;

  protected:
    void fixedUpdate() override {
        for (engine::RigidBody* car : cars)
            car->addForce(drive(car->transform().position()));
    }
};

// Hears its car's hits, so that the step builds the reports the controllers get.
class HitListener : public engine::Component {
  public:
    int hits = 0;

  protected:
    void onCollisionEnter(const engine::Collision&) override { ++hits; }
};

// The engine's arena, ready to step.
struct EngineArena {
    engine::World world;
    ArenaDrive* arena = nullptr;

    EngineArena();
    void step() { engine::PhysicsWorld::current().simulate(kStep); }
};

EngineArena::EngineArena() {
    world.ensureService<engine::PhysicsWorld>().setAutoSimulation(false);
    arena = world.createObject("Arena")->addComponent<ArenaDrive>();
    auto body = [&](const char* name, engine::Vec3 at, engine::Vec3 size, float mass) {
        engine::GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize(size);
        auto* rb = o->addComponent<engine::RigidBody>();
        rb->setMass(mass);
        return rb;
    };
    for (int i = 0; i < kCars; ++i) {
        engine::RigidBody* car = body("Car", carAt(i), kCarSize, kCarMass);
        car->setConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
        car->gameObject().addComponent<HitListener>();
        arena->cars.push_back(car);
    }
    for (int i = 0; i < kHeavy; ++i)
        body("BigThing", heavyAt(i), kHeavySize, kHeavyMass);
    for (int i = 0; i < kProps; ++i)
        body("Prop", propAt(i), kPropSize, kPropMass);
    for (const Box& b : statics()) {
        engine::GameObject* o = world.createObject("Ground");
        o->transform().setPosition(b.at);
        o->addComponent<engine::BoxCollider>()->setSize(b.size);
    }
    for (int i = 0; i < kVolumes; ++i) {
        engine::GameObject* o = world.createObject("Volume");
        o->transform().setPosition(volumeAt(i));
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize({10, 4, 10});
        c->setTrigger(true);
    }
    world.runFrame(0.0f);  // starts the drive
}

btVector3 bt(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

// The same bodies in a bare Bullet world, pushed the same way at each step.
struct BulletArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> objects;
    std::vector<btRigidBody*> cars;

    BulletArena();
    ~BulletArena() {
        for (auto& o : objects)
            world.removeRigidBody(o.get());
    }
    btRigidBody* add(engine::Vec3 at, engine::Vec3 size, float mass, int flags);
    void step();
};

BulletArena::BulletArena() {
    world.setGravity({0, -9.81f, 0});
    for (int i = 0; i < kCars; ++i) {
        btRigidBody* car = add(carAt(i), kCarSize, kCarMass, 0);
        car->setAngularFactor({0, 1, 0});
        cars.push_back(car);
    }
    for (int i = 0; i < kHeavy; ++i)
        add(heavyAt(i), kHeavySize, kHeavyMass, 0);
    for (int i = 0; i < kProps; ++i)
        add(propAt(i), kPropSize, kPropMass, 0);
    for (const Box& b : statics())
        add(b.at, b.size, 0, 0);
    for (int i = 0; i < kVolumes; ++i)
        add(volumeAt(i), {10, 4, 10}, 0, btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

btRigidBody* BulletArena::add(engine::Vec3 at, engine::Vec3 size, float mass, int flags) {
    shapes.push_back(std::make_unique<btBoxShape>(bt(size * 0.5f)));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(bt(at));
    info.m_friction = 0.6f;
    objects.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* rb = objects.back().get();
    rb->setCollisionFlags(rb->getCollisionFlags() | flags);
    world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    return rb;
}

// Reads the contacts as a report would.
void BulletArena::step() {
    for (btRigidBody* car : cars) {
        const btVector3& p = car->getWorldTransform().getOrigin();
        car->applyCentralForce(bt(drive({p.x(), p.y(), p.z()})));
        car->activate(true);
    }
    world.stepSimulation(kStep, 0);
    int touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    benchmark::DoNotOptimize(touching);
}

// Each iteration is one drive of kEpisodeSteps from the same start (the arena's course is
// chaotic, so a run that went on would time different pile-ups in the two worlds); the time
// reported per iteration is the cost of that many steps.
template <class Arena>
void RunEpisodes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Arena arena;
            state.ResumeTiming();
            for (int i = 0; i < kEpisodeSteps; ++i)
                arena.step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_ArenaEngineStep(benchmark::State& state) {
    RunEpisodes<EngineArena>(state);
}
BENCHMARK(BM_ArenaEngineStep)->Unit(benchmark::kMillisecond);

void BM_ArenaBareBulletStep(benchmark::State& state) {
    RunEpisodes<BulletArena>(state);
}
BENCHMARK(BM_ArenaBareBulletStep)->Unit(benchmark::kMillisecond);

}  // namespace
