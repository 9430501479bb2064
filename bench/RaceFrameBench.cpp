// What a race frame costs to draw: the bot plays the four path levels in a 720 x 1280 window,
// and every racing frame reports its draw calls, triangles and the main thread's CPU time
// (the rasteriser's own threads do not count). Run under
// xvfb-run -s "-screen 0 720x1280x24". With LANECLASH_RACE_SHOTS=DIR set it also writes a
// picture of each level ten seconds into its race, DIR/race-Levels-Path1.png and so on.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "autoplay/PathAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "modes/path/PathCarManager.h"
#include "scenes/GameScenes.h"
#include "support/TempDataFolder.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {

constexpr int kLevels = 4;
constexpr int kMaxFrames = 60 * 60 * 8;
constexpr int kShotAfterFrames = 600;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Racing() {
    return MainUI::mInstance && MainUI::mInstance->mHomePanel &&
           MainUI::mInstance->mHomePanel->mIsGameStart && PathCarManager::mInstance;
}

struct LevelFrames {
    std::vector<int> drawCalls;
    std::vector<double> overlayDraws;
    std::vector<double> triangles;
    std::vector<double> cpuMs;
};

// A scene name ("Levels/Path1") as a file name part.
std::string FileTag(std::string scene) {
    std::replace(scene.begin(), scene.end(), '/', '-');
    return scene;
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

void BM_PathRaceFramesWindowed(benchmark::State& state) {
    const char* shots = std::getenv("LANECLASH_RACE_SHOTS");
    for (auto _ : state) {
        engine::Log::setEchoToStderr(false);
        TempDataFolder folder("bench-race-frames");
        engine::World world({.seed = 1});
        engine::WindowConfig config;
        config.fitToDesktop = false;
        config.vsync = false;
        engine::Application app(world, config);
        GameServiceOptions options;
        options.headless = false;
        InstallGameServices(world, options);
        RegisterGameScenes(world);
        world.scenes().loadSceneAsync(kFirstSceneName, engine::LoadMode::Single);
        engine::GameObject* holder = world.createObject("PathAutoplay");
        world.markSurviveSceneLoad(*holder);
        auto* bot = holder->addComponent<PathAutoplay>(kLevels);
        engine::RenderSystem& rs = engine::RenderSystem::current();

        std::map<std::string, LevelFrames> levels;
        std::map<std::string, int> raced;
        for (int i = 0; i < kMaxFrames && !bot->finished(); ++i) {
            const bool racing = Racing();
            const std::string scene = racing ? PathCarManager::mInstance->mCurrentScene : "";
            if (racing && shots && ++raced[scene] == kShotAfterFrames)
                app.requestScreenshot(std::string(shots) + "/race-" + FileTag(scene) + ".png");
            const double before = ThreadCpuSeconds();
            app.step(engine::Application::kFixedFrameSeconds);
            const double cpu = ThreadCpuSeconds() - before;
            if (!racing) continue;
            LevelFrames& f = levels[scene];
            f.drawCalls.push_back(rs.lastStats().drawCalls);
            f.overlayDraws.push_back(rs.lastStats().overlayDraws);
            f.triangles.push_back(static_cast<double>(rs.lastStats().triangles));
            f.cpuMs.push_back(cpu * 1e3);
        }
        engine::Log::setEchoToStderr(true);
        std::vector<int> allCalls;
        std::vector<double> allTriangles, allCpu;
        for (auto& [scene, f] : levels) {
            const std::string tag = FileTag(scene) + "_";
            std::vector<int> sorted = f.drawCalls;
            std::sort(sorted.begin(), sorted.end());
            state.counters[tag + "draws_mean"] =
                Mean(std::vector<double>(f.drawCalls.begin(), f.drawCalls.end()));
            state.counters[tag + "draws_max"] = sorted.empty() ? 0 : sorted.back();
            state.counters[tag + "tris_mean"] = Mean(f.triangles);
            state.counters[tag + "ui_draws_mean"] = Mean(f.overlayDraws);
            state.counters[tag + "cpu_ms"] = Mean(f.cpuMs);
            allCalls.insert(allCalls.end(), f.drawCalls.begin(), f.drawCalls.end());
            allTriangles.insert(allTriangles.end(), f.triangles.begin(), f.triangles.end());
            allCpu.insert(allCpu.end(), f.cpuMs.begin(), f.cpuMs.end());
        }
        std::sort(allCalls.begin(), allCalls.end());
        state.counters["draws_mean"] = Mean(std::vector<double>(allCalls.begin(), allCalls.end()));
        state.counters["draws_p95"] = allCalls.empty() ? 0 : allCalls[allCalls.size() * 95 / 100];
        state.counters["draws_max"] = allCalls.empty() ? 0 : allCalls.back();
        state.counters["tris_mean"] = Mean(allTriangles);
        state.counters["cpu_ms_per_frame"] = Mean(allCpu);
        state.counters["frames"] = static_cast<double>(allCpu.size());
        state.counters["races"] = bot->racesCollected();
    }
}
BENCHMARK(BM_PathRaceFramesWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
