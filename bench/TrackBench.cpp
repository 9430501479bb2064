// A track race simulated headless at 60 frames a second, as the game plays it: the main
// interface with the track race chosen, the start button, the countdown, then every car, the
// traffic and obstacles the spawner drops and the pads, until the player's car crosses the
// finish (no steering: it keeps the middle of the road). Reports how many times faster than
// real time the race runs on one core and the frame's split between the physics step and the
// game's own work (the frame's time less the step's), and their ratio, for each course.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CurrentRace.h"
#include "scenes/MainUIScene.h"
#include "scenes/TrackRaceSetup.h"
#include "support/TempDataFolder.h"
#include "ui/HomePanel.h"
#include "ui/ModePicker.h"

namespace {
constexpr int kMaxFrames = 60 * 300;

void BM_TrackRaceHeadless(benchmark::State& state) {
    const int course = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        TempDataFolder folder("bench-track");
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::Prefs::reload();
        engine::Prefs::setString(ModePicker::kModeKey, "track");
        RegisterTrackScenes(world.scenes());
        engine::GameObject* store = world.createObject("DataManager");
        auto* data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        data->AddData("Account.GameLevel", std::to_string(course), "");
        world.beginConstruction();
        const MainInterfaceParts parts = BuildMainInterface();
        world.endConstruction();
        driver.runFrames(3);
        parts.home->OnClickStart();
        for (int i = 0; i < kMaxFrames && !parts.home->mIsGameStart; ++i)
            driver.runFrames(1);

        CurrentRace* race = CurrentRace::Get();
        engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
        const double physicsBefore = physics.stepWallSeconds();
        const double gameBefore = world.clock().time();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        for (; frames < kMaxFrames && race && !race->IsFinish(); ++frames)
            driver.runFrames(1);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double raced = world.clock().time() - gameBefore;
        const double physicsWall = physics.stepWallSeconds() - physicsBefore;
        engine::Log::setEchoToStderr(true);
        state.counters["race_s"] = raced;
        state.counters["frames"] = frames;
        state.counters["finished"] = race && race->IsFinish() ? 1 : 0;
        state.counters["x_real_time"] = raced / wall;
        state.counters["physics_us_per_frame"] = physicsWall * 1e6 / frames;
        state.counters["game_us_per_frame"] = (wall - physicsWall) * 1e6 / frames;
        // The target: the game's own work costs no more than the physics step (at most 1).
        state.counters["game_per_physics"] = (wall - physicsWall) / physicsWall;
        engine::Prefs::reload();
    }
}
}  // namespace

// 0: the stadium, 1: the mountain.
BENCHMARK(BM_TrackRaceHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
