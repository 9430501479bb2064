// A whole path race simulated headless at 60 frames a second, from the home screen's start to
// the player's car reaching the end of the level's path: the player, fifteen opponents, the
// level's police, small and big cars, and the generated big cars and speed props. The player
// holds its lane (no input), so the race runs its whole length. Reports how many times faster
// than real time it runs on one core, and how the frame's cost splits between the physics step
// (with its contact and trigger reports) and everything else. A second benchmark lets the bot
// play ten races in a row and reports how resident memory grows after the first.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "autoplay/PathAutoplay.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "scenes/GameScenes.h"
#include "support/HeadlessGame.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {

constexpr int kMaxFrames = 60 * 240;

bool RaceReady() {
    return MainUI::mInstance && MainUI::mInstance->mHomePanel && PathCarManager::mInstance &&
           PathCarManager::mInstance->mIsInitComplete;
}

bool PlayerAtEnd() {
    PathPlayer* player =
        PathCarManager::mInstance ? PathCarManager::mInstance->PlayerCar() : nullptr;
    if (!player || !player->mRacePath) return true;
    return player->mIsDeath || player->mDistanceTravelled >= player->mRacePath->length() - 1.0f;
}

void BM_PathRaceHeadless(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);  // quiet, and holding no lines in memory
        HeadlessGame game("bench-race", 0, static_cast<std::uint64_t>(state.range(0)));
        engine::World& world = game.world;
        engine::HeadlessDriver& driver = game.driver;
        for (int i = 0; i < kMaxFrames && !RaceReady(); ++i)
            driver.runFrames(1);
        HomePanel* home = MainUI::mInstance->mHomePanel.get();
        home->OnClickStart();
        for (int i = 0; i < kMaxFrames && !home->mIsGameStart; ++i)
            driver.runFrames(1);

        engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
        const double physicsBefore = physics.stepWallSeconds();
        const double gameBefore = world.clock().time();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        for (; frames < kMaxFrames && home->mIsGameStart && !PlayerAtEnd(); ++frames)
            driver.runFrames(1);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double raced = world.clock().time() - gameBefore;
        const double physicsWall = physics.stepWallSeconds() - physicsBefore;

        engine::Log::setEchoToStderr(true);
        state.counters["race_s"] = raced;
        state.counters["frames"] = frames;
        state.counters["x_real_time"] = raced / wall;
        state.counters["wall_per_race_minute_s"] = wall * 60.0 / raced;
        state.counters["physics_us_per_frame"] = physicsWall * 1e6 / frames;
        state.counters["game_us_per_frame"] = (wall - physicsWall) * 1e6 / frames;
    }
}
// Wrecks fly differently with every seed, and the physics work with them: six races, so that
// one lucky or unlucky seed does not decide a comparison.
BENCHMARK(BM_PathRaceHeadless)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Resident memory, from /proc (Linux), in kilobytes.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Ten races in a row played by the bot through the interface: what the process holds just after
// the first collect compared with just after the ninth, when the same level is loading again
// (levels repeat every four), so the level's own content does not count as growth.
void BM_TenRacesResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);  // quiet, and holding no lines in memory
        HeadlessGame game("bench-ten", 10);
        PathAutoplay* bot = game.bot;
        engine::HeadlessDriver& driver = game.driver;
        long afterFirst = 0, afterNinth = 0;
        std::size_t heapFirst = 0, heapNinth = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kMaxFrames * 10 && !bot->finished(); ++i) {
            driver.runFrames(1);
            if (!afterFirst && bot->racesCollected() == 1) {
                afterFirst = ResidentKilobytes();
                heapFirst = mallinfo2().uordblks;
            }
            if (!afterNinth && bot->racesCollected() == 9) {
                afterNinth = ResidentKilobytes();
                heapNinth = mallinfo2().uordblks;
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        engine::Log::setEchoToStderr(true);
        state.counters["races"] = bot->racesCollected();
        state.counters["rss_after_first_kb"] = static_cast<double>(afterFirst);
        state.counters["rss_growth_kb"] = static_cast<double>(afterNinth - afterFirst);
        state.counters["heap_in_use_growth_kb"] =
            (static_cast<double>(heapNinth) - static_cast<double>(heapFirst)) / 1024.0;
        state.counters["wall_per_race_s"] = wall / std::max(1, bot->racesCollected());
    }
}
BENCHMARK(BM_TenRacesResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
