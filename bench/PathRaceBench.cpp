// A whole path race simulated headless at 60 frames a second, from the home screen's start to
// the player's car reaching the end of the level's path: the player, fifteen opponents, the
// level's police, small and big cars, and the generated big cars and speed props. The player
// holds its lane (no input), so the race runs its whole length. Reports how many times faster
// than real time it runs on one core, and how the frame's cost splits between the physics step
// (with its contact and trigger reports) and everything else. A second benchmark lets the bot
// play ten races in a row and reports how resident memory grows after the first. A third runs
// the six races with the best-run ghost's recording on and off in turn: what recording costs a
// frame, that the races stay the same, the size of the ghost file per race minute, and what a
// ghost riding beside the player costs.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "autoplay/PathAutoplay.h"
#include "engine/core/FileIO.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "race/CurrentRace.h"
#include "race/GhostCar.h"
#include "race/GhostFile.h"
#include "race/GhostRecorder.h"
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

// The home screen's start pressed in a fresh game, and the countdown run out.
HomePanel* StartRace(engine::HeadlessDriver& driver) {
    for (int i = 0; i < kMaxFrames && !RaceReady(); ++i)
        driver.runFrames(1);
    HomePanel* home = MainUI::mInstance->mHomePanel.get();
    home->OnClickStart();
    for (int i = 0; i < kMaxFrames && !home->mIsGameStart; ++i)
        driver.runFrames(1);
    return home;
}

void BM_PathRaceHeadless(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);  // quiet, and holding no lines in memory
        HeadlessGame game("bench-race", 0, static_cast<std::uint64_t>(state.range(0)));
        engine::World& world = game.world;
        engine::HeadlessDriver& driver = game.driver;
        HomePanel* home = StartRace(driver);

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

struct GhostRun {
    int frames = 0;
    double wall = 0;
    double raced = 0;
    std::string ghost;  // the ghost file the race left
    bool ghostShown = false;
    double recordUs = 0;  // one physics step's recording work, microseconds
};

// One seeded race from the start to the path's end with ghosts on or off, in a fresh folder
// that holds `stored` as the level's ghost when given.
GhostRun RaceWithGhosts(std::uint64_t seed, bool on, const std::string& stored = {}) {
    HeadlessGame game("bench-ghost", 0, seed);
    engine::Prefs::reload();  // the switch of this game's own folder
    GhostRecorder::SetOn(on);
    if (!stored.empty()) GhostFile::Write(GhostFile::PathOf({"path", 1}), stored, nullptr);
    engine::HeadlessDriver& driver = game.driver;
    HomePanel* home = StartRace(driver);
    GhostRun run;
    const double gameBefore = game.world.clock().time();
    const auto begin = std::chrono::steady_clock::now();
    const GhostCar* shown = game.world.findObjectOfType<GhostCar>();
    for (; run.frames < kMaxFrames && home->mIsGameStart && !PlayerAtEnd(); ++run.frames) {
        driver.runFrames(1);
        run.ghostShown = run.ghostShown || (shown && shown->mCar && shown->mCar->activeSelf());
    }
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.raced = game.world.clock().time() - gameBefore;
    const CurrentRace* race = CurrentRace::Get();
    if (const std::optional<GhostLevel> level = race ? race->GhostLevelKey() : std::nullopt) {
        if (const auto bytes = engine::FileIO::read(GhostFile::PathOf(*level))) run.ghost = *bytes;
        // What the recorder does each step, on its own: the race's answers and one pose packed.
        constexpr int kSteps = 20000;
        GhostTrack track;
        const auto recordBegin = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            const engine::Transform* model = race->PlayerCarModel();
            const bool ready = race->IsReady();
            const bool keeps = race->GhostLevelKey().has_value();
            bool running = race->IsRaceClockRunning();
            benchmark::DoNotOptimize(running);
            if (ready && keeps && model && GhostRecorder::SwitchChanges() >= 0)
                track.Add({model->position() + engine::Vec3{0, 0, 0.4f * i}, model->rotation()});
        }
        run.recordUs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - recordBegin).count() *
            1e6 / kSteps;
        benchmark::DoNotOptimize(track.Bytes().data());
    }
    return run;
}

// Seeds 1 to 6, each raced with recording on and off, the order turning each seed, on one core.
void BM_GhostRecording(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        double wallOn = 0, wallOff = 0, framesOn = 0, raced = 0, bytes = 0, recordUs = 0;
        int differing = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const bool onFirst = seed % 2 == 1;
            const GhostRun first = RaceWithGhosts(seed, onFirst);
            const GhostRun second = RaceWithGhosts(seed, !onFirst);
            const GhostRun& on = onFirst ? first : second;
            const GhostRun& off = onFirst ? second : first;
            if (on.frames != off.frames) ++differing;
            state.counters["frames_seed" + std::to_string(seed)] = on.frames;
            wallOn += on.wall;
            wallOff += off.wall;
            framesOn += on.frames;
            raced += on.raced;
            bytes += static_cast<double>(on.ghost.size());
            recordUs = std::max(recordUs, on.recordUs);
        }
        // Seed 1 again, three times with its own ghost riding beside it and three without.
        const std::string ghost = RaceWithGhosts(1, true).ghost;
        double wallShown = 0, wallHidden = 0, framesShown = 0;
        bool everShown = true;
        for (int i = 0; i < 3; ++i) {
            const GhostRun hidden = RaceWithGhosts(1, false, ghost);
            const GhostRun shown = RaceWithGhosts(1, true, ghost);
            everShown = everShown && shown.ghostShown;
            wallHidden += hidden.wall;
            wallShown += shown.wall;
            framesShown += shown.frames;
        }
        engine::Log::setEchoToStderr(true);
        engine::Prefs::reload();
        state.counters["ghost_shown"] = everShown ? 1 : 0;
        state.counters["frames_seed1_ghost_shown"] = framesShown / 3;
        state.counters["shown_vs_off_percent"] = (wallShown / wallHidden - 1.0) * 100.0;
        const double frameUs = wallOff * 1e6 / framesOn;
        state.counters["races_that_changed"] = differing;
        state.counters["frame_us_off"] = frameUs;
        state.counters["frame_us_on"] = wallOn * 1e6 / framesOn;
        state.counters["on_vs_off_percent"] = (wallOn / wallOff - 1.0) * 100.0;
        // 50 steps a second, 60 frames: 5/6 of a step per frame.
        state.counters["record_step_us"] = recordUs;
        state.counters["record_percent_of_frame"] = recordUs * (5.0 / 6.0) / frameUs * 100.0;
        state.counters["ghost_bytes_per_race_s"] = bytes / raced;
        state.counters["ghost_kb_two_minutes"] = bytes / raced * 120.0 / 1024.0;
    }
}
BENCHMARK(BM_GhostRecording)->Iterations(1)->Unit(benchmark::kMillisecond);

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
