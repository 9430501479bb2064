// Renderer costs: building and submitting one 720 x 1280 frame of 200 meshes and 1,000
// interface quads (submission only: glFlush hands the commands over without waiting for the
// rasteriser), the same frame headless, and the start-up from nothing to the first frame on
// screen. Run under xvfb-run -a (or SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "race/CarModel.h"

using namespace engine;

namespace {
constexpr int kMeshes = 200;
constexpr int kQuads = 1000;

// Stands in for the interface: rows of small quads, atlas runs of ten with the same texture.
class QuadSpray : public Component {
  public:
    // Two by two texels at four bytes each make the 16 bytes, all 255, so the texture is opaque
    // white.
    std::shared_ptr<Texture> atlas = Texture::fromRgba(2, 2, std::vector<std::uint8_t>(16, 255));

  protected:
    void lateUpdate() override {
        Batch2D& batch = Batch2D::current();
        for (int i = 0; i < kQuads; ++i) {
            // Lays the quads out 25 to a row: the last, i = 999, lands at x = 24 * 28 = 672 and y
            // = 39 * 30 = 1170, so with its 24 units of size it still ends inside 720 x 1280.
            float x = static_cast<float>((i % 25) * 28), y = static_cast<float>((i / 25) * 30);
            // Quads 0 to 9 go without a texture, 10 to 19 with the atlas, and so on, so the
            // texture changes 99 times a frame.
            batch.addRect({x, y}, {x + 24, y + 24}, Color{1, 1, 1, 0.8f},
                          (i / 10) % 2 ? atlas : nullptr);
        }
    }
};

// Works on World::current(), so the caller must have made its World first.
void buildScene() {
    GameObject* cam = World::current().createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 8, -14});
    cam->transform().lookAt({0, 0, 10});
    Model car = CarModel::build();
    int meshes = 0;
    // Adds whole cars while the next one still fits under kMeshes, counting each part as one mesh.
    // With 7 parts, say, 28 cars give 196 meshes. The model must have at least one part, or the
    // count would never rise.
    for (int i = 0; meshes + static_cast<int>(car.parts().size()) <= kMeshes; ++i) {
        GameObject* c = car.instantiate("Car", nullptr);
        c->transform().setPosition(
            {static_cast<float>(i % 3) * 3.0f - 3.0f, 0, static_cast<float>(i / 3) * 6.0f});
        meshes += static_cast<int>(car.parts().size());
    }
    auto box = Primitives::box({1, 1, 1});
    auto grey = Material::make(Color::rgb255(150, 150, 150));
    // Tops the count up to exactly kMeshes, carrying on from the cars' total; in the 7-part
    // example that is 4 props. They all share one box and one material.
    for (; meshes < kMeshes; ++meshes) {
        GameObject* o = World::current().createObject("Prop");
        o->transform().setPosition({static_cast<float>(meshes % 10) * 2.0f - 9.0f, 0.5f, 40.0f});
        o->addComponent<MeshRenderer>(box, grey);
    }
    World::current().createObject("Ui")->addComponent<QuadSpray>();
}

WindowConfig benchWindow() {
    WindowConfig config;
    config.hidden = true;
    config.fitToDesktop = false;
    config.vsync = false;
    return config;
}
}  // namespace

static void BM_FrameSubmit200Meshes1000Quads(benchmark::State& state) {
    World world;
    Application app(world, benchWindow());
    buildScene();
    RenderSystem& rs = RenderSystem::current();
    for (auto _ : state) {
        world.runFrame(1.0f / 60.0f);
        rs.finishFrame();
        rs.backend()->flush();
        // The swap is kept off the clock, because it may wait for the drawing that the flush only
        // handed over.
        state.PauseTiming();
        app.window().swap();
        state.ResumeTiming();
    }
    // These describe the last frame alone, not a mean over the run.
    state.counters["drawCalls"] = rs.lastStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(rs.lastStats().triangles);
}
BENCHMARK(BM_FrameSubmit200Meshes1000Quads)->Unit(benchmark::kMillisecond);

// No Application is made here, so the loop times runFrame by itself.
static void BM_FrameHeadless200Meshes1000Quads(benchmark::State& state) {
    World world;
    buildScene();
    for (auto _ : state)
        world.runFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameHeadless200Meshes1000Quads)->Unit(benchmark::kMillisecond);

static void BM_WindowToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            World world;
            WindowConfig config = benchWindow();
            config.hidden = false;
            Application app(world, config);
            buildScene();
            app.step(1.0f / 60.0f);
            auto shown = std::chrono::steady_clock::now();
            // Taken before the scope closes, so tearing down the window and world is not counted.
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        }
    }
}
BENCHMARK(BM_WindowToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
