// The vehicle demo's arena simulated headless at 60 frames a second with all its police, big
// things and props, the demo bot steering the force car into them through a finger on the
// screen (resets included). Reports how many times faster than real time it runs on one core,
// and the frame's split between the physics step and everything else.
#include <benchmark/benchmark.h>

#include <chrono>

#include "autoplay/DemoAutoplay.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/RaceLayers.h"
#include "scenes/VehicleDemoSetup.h"

namespace {
constexpr float kDriveSeconds = 60.0f;

void BM_ArenaHeadless(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
        RaceLayers::Configure(physics);
        BuildVehicleDemo();
        auto* bot = world.createObject("DemoAutoplay")->addComponent<DemoAutoplay>(kDriveSeconds);
        const double physicsBefore = physics.stepWallSeconds();
        const double gameBefore = world.clock().time();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        while (!bot->finished() && frames < 60 * 120) {
            driver.runFrames(1);
            ++frames;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double game = world.clock().time() - gameBefore;
        const double physicsWall = physics.stepWallSeconds() - physicsBefore;
        state.SetIterationTime(wall);
        state.counters["x_real_time"] = game / wall;
        state.counters["frames"] = frames;
        state.counters["physics_share"] = physicsWall / wall;
        state.counters["us_per_frame"] = wall / frames * 1e6;
        engine::Log::setEchoToStderr(true);
    }
}
}  // namespace

BENCHMARK(BM_ArenaHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
