// A street chase level simulated headless at 60 frames a second: the builder, the bank's
// break-out, the getaway car driving the street's middle (no steering), the traffic the stages
// spawn and the props, from the break-out to the finish or the wreck. Reports how many times
// faster than real time it runs on one core, how many blocks were placed, and the frame's split
// between the physics step and everything else. A second benchmark drives an endless street
// for 30 simulated minutes (a wreck starts the level again) and reports how resident memory
// grows from the fifth minute on. A third drives the longest level at police tier 3 (the block
// counter set to 40) with the table's full police limit, both kinds called in every frame (the
// dispatcher keeps to the limit and the 3 s gaps), a wreck starting the level again, and
// reports the same split with the number of police cars in play.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehiclePolice.h"
#include "race/RaceLayers.h"
#include "scenes/StreetRaceSetup.h"
#include "support/TempDataFolder.h"

namespace {
constexpr int kMaxFrames = 60 * 180;

struct Street {
    TempDataFolder folder{"bench-street"};
    engine::World world;
    engine::HeadlessDriver driver{world};
    StreeManager* street = nullptr;
    DataManager* data = nullptr;

    explicit Street(int level, bool wonBefore = false) {
        RaceLayers::Configure(engine::PhysicsWorld::current());
        engine::GameObject* store = world.createObject("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        data->AddData("Account.GameLevel", std::to_string(level), "");
        // A level won before: chase police come from the first block entered.
        if (wonBefore) data->AddData("Account.BlockType", "1", "");
        street = BuildStreetRace();
        driver.runFrames(1);
    }

    // The break-out, played until the player has the car.
    void BreakOut() {
        street->mStreeBlockStart->StartGame();
        for (int i = 0; i < kMaxFrames && !street->mPlayerVehicles->mIsControling; ++i)
            driver.runFrames(1);
    }
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void BM_StreetLevelHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        Street setup(level);
        engine::World& world = setup.world;
        engine::HeadlessDriver& driver = setup.driver;
        StreeManager* street = setup.street;
        setup.BreakOut();
        PlayerVehicles* car = street->mPlayerVehicles.get();
        engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
        const double physicsBefore = physics.stepWallSeconds();
        const double gameBefore = world.clock().time();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        int placed = 1;
        std::size_t lastCount = street->mBlockList.size();
        const StreeBlock* last = street->mBlockList.back().get();
        for (; frames < kMaxFrames && street->mGameLevel == level && !car->mIsDead; ++frames) {
            driver.runFrames(1);
            if (street->mBlockList.back().get() != last) {
                ++placed;
                last = street->mBlockList.back().get();
            }
            lastCount = street->mBlockList.size();
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double driven = world.clock().time() - gameBefore;
        const double physicsWall = physics.stepWallSeconds() - physicsBefore;
        engine::Log::setEchoToStderr(true);
        state.counters["level_s"] = driven;
        state.counters["frames"] = frames;
        state.counters["blocks"] = placed;
        state.counters["alive_blocks"] = static_cast<double>(lastCount);
        state.counters["finished"] = street->mGameLevel != level ? 1 : 0;
        state.counters["x_real_time"] = driven / wall;
        state.counters["physics_us_per_frame"] = physicsWall * 1e6 / frames;
        state.counters["game_us_per_frame"] = (wall - physicsWall) * 1e6 / frames;
    }
}

void BM_EndlessStreetMemory(benchmark::State& state) {
    constexpr int kLevel = 8;
    constexpr int kMinute = 60 * 60;
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        Street setup(kLevel);
        StreeManager* street = setup.street;
        street->mLevelBlockNumberList[kLevel].BlockNumber = 1000000;  // no end block comes
        setup.BreakOut();
        double atFive = 0;
        int wrecks = 0;
        int placed = 0;
        const StreeBlock* last = nullptr;
        for (int frame = 0; frame < 30 * kMinute; ++frame) {
            setup.driver.runFrames(1);
            if (street->mBlockList.back().get() != last) {
                ++placed;
                last = street->mBlockList.back().get();
            }
            if (street->mPlayerVehicles->mIsDead &&
                street->mPlayerVehicles->transform().position().y < 0.5f) {
                ++wrecks;
                street->ResetBlock();
                street->mLevelBlockNumberList[kLevel].BlockNumber = 1000000;
                // The start's "Reset" plays before its "StartGame", as at home.
                setup.driver.runFrames(1);
                setup.BreakOut();
            }
            if (frame == 5 * kMinute) {
                malloc_trim(0);
                atFive = ResidentMegabytes();
            }
        }
        malloc_trim(0);
        engine::Log::setEchoToStderr(true);
        state.counters["rss_at_5min_MB"] = atFive;
        state.counters["rss_growth_5_to_30min_MB"] = ResidentMegabytes() - atFive;
        state.counters["blocks"] = placed;
        state.counters["wrecks"] = wrecks;
    }
}
void BM_StreetPoliceTier3(benchmark::State& state) {
    constexpr int kLevel = 40;
    constexpr int kTier3Index = 40;
    constexpr int kFrames = 60 * 90;
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        Street setup(kLevel, true);
        StreeManager* street = setup.street;
        PoliceManager* police = PoliceManager::mInstance;
        auto begin = [&] {
            setup.BreakOut();
            street->mIndex = kTier3Index;
        };
        begin();
        engine::World& world = setup.world;
        engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
        const double physicsBefore = physics.stepWallSeconds();
        const double gameBefore = world.clock().time();
        const auto started = std::chrono::steady_clock::now();
        double inPlay = 0;
        int most = 0;
        int wrecks = 0;
        int tier3 = 0;
        int driving = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            driving += street->mPlayerVehicles->mIsControling ? 1 : 0;
            // Police called in as often as the dispatcher allows: the limit filled, each kind
            // 3 s apart.
            police->TryToCreatChasePolice();
            police->TryToCreatBlockPolice();
            setup.driver.runFrames(1);
            const int now = police->GetPoliceNumber();
            inPlay += now;
            most = std::max(most, now);
            for (const auto& car : police->mPoliceList)
                tier3 += car->mIsInUse && car->mLevel == 3 ? 1 : 0;
            if (street->mPlayerVehicles->mIsDead || street->mGameLevel != kLevel) {
                ++wrecks;
                setup.data->AddData("Account.GameLevel", std::to_string(kLevel), "");
                police->ResetPolice();
                street->ResetBlock();
                // The start's "Reset" plays before its "StartGame", as at home.
                setup.driver.runFrames(1);
                begin();
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double driven = world.clock().time() - gameBefore;
        const double physicsWall = physics.stepWallSeconds() - physicsBefore;
        engine::Log::setEchoToStderr(true);
        state.counters["police_limit"] = street->GetCurrentStreePoliceNumber();
        state.counters["police_in_play_mean"] = inPlay / kFrames;
        state.counters["police_in_play_most"] = most;
        state.counters["tier3_chase_frames"] = tier3;
        state.counters["restarts"] = wrecks;
        state.counters["driving_frames"] = driving;
        state.counters["level_s"] = driven;
        state.counters["x_real_time"] = driven / wall;
        // Every frame run, the break-outs' included.
        const double frames = driven * 60.0;
        state.counters["physics_us_per_frame"] = physicsWall * 1e6 / frames;
        state.counters["game_us_per_frame"] = (wall - physicsWall) * 1e6 / frames;
    }
}
}  // namespace

BENCHMARK(BM_StreetPoliceTier3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EndlessStreetMemory)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StreetLevelHeadless)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
