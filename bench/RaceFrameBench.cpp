// What a race frame costs to draw: a bot plays path, street or track levels in a 720 x 1280
// window, and every racing frame reports its draw calls, triangles, the main thread's CPU time
// and that of the GL driver's dispatch thread when it runs one (Mesa's "glthread", which takes
// the GL calls off the main thread; the rasteriser's own threads do not count). Run under
// xvfb-run -s "-screen 0 720x1280x24". At the frame with the most draws of each mode it also
// writes to stderr where they went: mesh draws by what they draw, the interface's and the
// effects'. With LANECLASH_RACE_SHOTS=DIR set it writes two pictures of each level: two seconds
// into its race, with the cars still bunched near the start (DIR/grid-Levels-Path1.png and so on),
// and ten seconds in (DIR/race-Levels-Path1.png ...).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/PathAutoplay.h"
#include "autoplay/StreetAutoplay.h"
#include "autoplay/TrackAutoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicBatch.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "race/CurrentRace.h"
#include "scenes/GameScenes.h"
#include "support/TempDataFolder.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {

constexpr int kMaxFrames = 60 * 60 * 8;
constexpr int kGridShotAfterFrames = 120;
constexpr int kRaceShotAfterFrames = 600;

// The CPU time of the driver's dispatch thread (named "<program>:gl0") so far, nanoseconds; 0 when
// there is none.
std::uint64_t GlThreadCpuNs() {
    static std::string stat;
    if (stat.empty()) {
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            if (name.find(":gl") != std::string::npos) stat = (task.path() / "schedstat").string();
        }
        if (stat.empty()) return 0;
    }
    std::ifstream in(stat);
    std::uint64_t ns = 0;
    in >> ns;
    return ns;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The level being raced, or empty between races.
std::string RacingLevel() {
    const bool started = MainUI::mInstance && MainUI::mInstance->mHomePanel &&
                         MainUI::mInstance->mHomePanel->mIsGameStart;
    CurrentRace* race = CurrentRace::Get();
    return started && race && race->IsReady() ? race->LevelName() : "";
}

struct LevelFrames {
    std::vector<int> drawCalls;
    std::vector<double> overlayDraws;
    std::vector<double> triangles;
    std::vector<double> cpuMs;
    std::vector<double> glThreadMs;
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

// What a mesh renderer draws, told by its object's name under its outermost parent with the
// digits dropped ("AI_12/Body" and "AI_3/Body" count together).
std::string KindOf(const engine::MeshRenderer& r) {
    const engine::Transform* root = &r.transform();
    while (root->parent())
        root = root->parent();
    std::string kind = root->gameObject().name();
    if (root != &r.transform()) kind += "/" + r.gameObject().name();
    kind.erase(
        std::remove_if(kind.begin(), kind.end(), [](unsigned char c) { return std::isdigit(c); }),
        kind.end());
    return kind;
}

struct MeshDraws {
    std::map<std::string, int> kinds;             // meshes in view by kind; batched ones marked so
    std::map<std::string, std::size_t> vertices;  // of each kind, all told
    int draws = 0;  // what they cost: their own draws and the batches'
};

// The mesh draws of the last frame, culled and batched as the renderer does.
MeshDraws MeshDrawsByKind(engine::RenderSystem& rs) {
    MeshDraws out;
    for (engine::Camera* camera : rs.camerasByDepth()) {
        const engine::Frustum view(camera->projectionMatrix() * camera->viewMatrix());
        std::set<std::pair<bool, const engine::Texture*>> batches;
        for (engine::MeshRenderer* r : rs.renderers()) {
            if (!r->mesh || r->mesh->indices().empty() || !r->isActiveAndEnabled()) continue;
            if (!view.intersectsMesh(*r->mesh, r->transform().localToWorldMatrix())) continue;
            const bool batched = engine::DynamicBatch::accepts(*r->mesh, r->material.get());
            const std::string kind = KindOf(*r) + (batched ? " (batched)" : "");
            ++out.kinds[kind];
            out.vertices[kind] += r->mesh->vertices().size();
            if (batched) {
                batches.insert({r->material && r->material->unlit,
                                r->material ? r->material->texture.get() : nullptr});
            } else {
                ++out.draws;
            }
        }
        out.draws += static_cast<int>(batches.size());
    }
    return out;
}

void ReportPeak(const std::string& mode, const std::string& level, int frame,
                const engine::RenderStats& stats, const MeshDraws& meshes) {
    int count = 0;
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [kind, n] : meshes.kinds) {
        count += n;
        rows.emplace_back(n, kind);
    }
    std::sort(rows.rbegin(), rows.rend());
    std::cerr << mode << " peak: " << stats.drawCalls << " draws at frame " << frame << " of "
              << level << ": " << count << " meshes in " << meshes.draws << " draws, "
              << stats.overlayDraws << " interface, "
              << stats.drawCalls - meshes.draws - stats.overlayDraws << " effects\n";
    for (const auto& [n, kind] : rows)
        std::cerr << "  " << n << "  " << kind << "  (" << meshes.vertices.at(kind)
                  << " vertices)\n";
}

// Plays with the bot made by start until it is done, recording every racing frame.
void RaceFrames(benchmark::State& state, const std::string& mode,
                const std::function<std::function<bool()>(engine::GameObject&)>& start) {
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
        engine::GameObject* holder = world.createObject("Autoplay");
        world.markSurviveSceneLoad(*holder);
        const std::function<bool()> finished = start(*holder);
        engine::RenderSystem& rs = engine::RenderSystem::current();

        std::map<std::string, LevelFrames> levels;
        std::map<std::string, int> raced;
        int peak = -1;
        for (int i = 0; i < kMaxFrames && !finished(); ++i) {
            const std::string scene = RacingLevel();
            const bool racing = !scene.empty();
            if (racing && shots) {
                const int n = ++raced[scene];
                if (n == kGridShotAfterFrames || n == kRaceShotAfterFrames)
                    app.requestScreenshot(std::string(shots) +
                                          (n == kGridShotAfterFrames ? "/grid-" : "/race-") +
                                          FileTag(scene) + ".png");
            }
            const std::uint64_t glBefore = GlThreadCpuNs();
            const double before = ThreadCpuSeconds();
            app.step(engine::Application::kFixedFrameSeconds);
            const double cpu = ThreadCpuSeconds() - before;
            const std::uint64_t glAfter = GlThreadCpuNs();
            if (!racing) continue;
            const engine::RenderStats& stats = rs.lastStats();
            LevelFrames& f = levels[scene];
            f.drawCalls.push_back(stats.drawCalls);
            f.overlayDraws.push_back(stats.overlayDraws);
            f.triangles.push_back(static_cast<double>(stats.triangles));
            f.cpuMs.push_back(cpu * 1e3);
            f.glThreadMs.push_back(static_cast<double>(glAfter - glBefore) * 1e-6);
            if (stats.drawCalls > peak) {
                peak = stats.drawCalls;
                engine::Log::setEchoToStderr(true);
                ReportPeak(mode, scene, i, stats, MeshDrawsByKind(rs));
                engine::Log::setEchoToStderr(false);
            }
        }
        engine::Log::setEchoToStderr(true);
        std::vector<int> allCalls;
        std::vector<double> allTriangles, allCpu, allGl;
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
            allGl.insert(allGl.end(), f.glThreadMs.begin(), f.glThreadMs.end());
        }
        std::sort(allCalls.begin(), allCalls.end());
        state.counters["draws_mean"] = Mean(std::vector<double>(allCalls.begin(), allCalls.end()));
        state.counters["draws_p95"] = allCalls.empty() ? 0 : allCalls[allCalls.size() * 95 / 100];
        state.counters["draws_max"] = allCalls.empty() ? 0 : allCalls.back();
        state.counters["tris_mean"] = Mean(allTriangles);
        state.counters["cpu_ms_per_frame"] = Mean(allCpu);
        state.counters["gl_thread_ms_per_frame"] = Mean(allGl);
        state.counters["frames"] = static_cast<double>(allCpu.size());
    }
}

void BM_PathRaceFramesWindowed(benchmark::State& state) {
    RaceFrames(state, "path", [&state](engine::GameObject& holder) {
        auto* bot = holder.addComponent<PathAutoplay>(4);
        return std::function<bool()>([bot, &state] {
            state.counters["races"] = bot->racesCollected();
            return bot->finished();
        });
    });
}
BENCHMARK(BM_PathRaceFramesWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StreetRaceFramesWindowed(benchmark::State& state) {
    RaceFrames(state, "street", [&state](engine::GameObject& holder) {
        auto* bot = holder.addComponent<StreetAutoplay>(2);
        return std::function<bool()>([bot, &state] {
            state.counters["levels_won"] = bot->levelsWon();
            return bot->finished();
        });
    });
}
BENCHMARK(BM_StreetRaceFramesWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TrackRaceFramesWindowed(benchmark::State& state) {
    RaceFrames(state, "track", [&state](engine::GameObject& holder) {
        auto* bot = holder.addComponent<TrackAutoplay>(2);
        return std::function<bool()>([bot, &state] {
            state.counters["races"] = bot->racesCollected();
            return bot->finished();
        });
    });
}
BENCHMARK(BM_TrackRaceFramesWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
