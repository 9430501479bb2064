// Interface cost per frame at 720 x 1280: 1,000 elements (images and texts in 100 panels) laid
// out, hit-tested for the pointer and submitted to Batch2D.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// Builds a fixed scene of 100 panels with ten elements each, then times whole interface frames
// over it. Both benchmarks construct their own scene outside the timed loop and repeat the same
// steps: clear the batch, begin the frame, render. The first leaves the scene untouched between
// frames, while the second rewrites some of the labels, so the gap between them shows what
// changing text costs.
constexpr int kPanels = 100;
constexpr int kPerPanel = 10;  // 5 images (one the panel's background) and 5 texts

struct UiBenchScene {
    engine::World world;
    std::vector<engine::Text*> texts;

    UiBenchScene() {
        engine::Screen::setSize(720, 1280);
        engine::UiSystem::current();
        engine::GameObject* root = world.createObject("Canvas");
        root->addComponent<engine::Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            engine::GameObject* panel = world.createObject("Panel", &root->transform());
            // Ten columns of 72 and ten rows of 128 fill 720 x 1280 exactly. Panel 37 takes column
            // 7, row 3 and so the offset (504, 384).
            engine::RectTransform::of(*panel).place({0, 0}, {(p % 10) * 72.0f, (p / 10) * 128.0f},
                                                    {70, 120});
            panel->addComponent<engine::Image>()->setColor(engine::Color(0, 0, 0, 0.5f));
            // Counting starts at 1 because the panel's own image is the first of its ten elements.
            // Even numbers add four more images, odd ones five texts.
            for (int i = 1; i < kPerPanel; ++i) {
                engine::GameObject* e = world.createObject("Item", &panel->transform());
                engine::RectTransform::of(*e).place({0, 1}, {2.0f, -12.0f * i}, {66, 12});
                if (i % 2 == 0) {
                    e->addComponent<engine::Image>()->setColor(engine::Color(1, 0.8f, 0.2f, 1));
                } else {
                    auto* t = e->addComponent<engine::Text>();
                    t->setFontSize(12);
                    t->setWrap(false);
                    // The number differs for each label, so few texts repeat: panel 3, item 5
                    // reads "Kill +35".
                    t->setText(i == 1 ? "正在解压文件:" : "Kill +" + std::to_string(p * 10 + i));
                    texts.push_back(t);
                }
            }
        }
    }
};

void BM_UiLayoutAndSubmit1000(benchmark::State& state) {
    UiBenchScene scene;
    engine::UiSystem& ui = engine::UiSystem::current();
    engine::Batch2D& batch = engine::Batch2D::current();
    for (auto _ : state) {
        batch.clear();
        ui.beginFrame();
        ui.render();
        benchmark::DoNotOptimize(batch.quads().data());
    }
    // Each iteration clears the batch first, so this is the quad count of the last frame, not a
    // total.
    state.counters["quads"] = static_cast<double>(batch.quads().size());
}
BENCHMARK(BM_UiLayoutAndSubmit1000)->Unit(benchmark::kMicrosecond);

// The same with a tenth of the texts changing every frame (counters, timers).
void BM_UiLayoutAndSubmit1000ChangingTexts(benchmark::State& state) {
    UiBenchScene scene;
    engine::UiSystem& ui = engine::UiSystem::current();
    engine::Batch2D& batch = engine::Batch2D::current();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // With 500 texts a step of 10 changes 50 per frame. Adding 37 per frame gives each of them
        // a new string every time: text 10 shows 47, then 84.
        for (std::size_t i = 0; i < scene.texts.size(); i += 10)
            scene.texts[i]->setText(std::to_string(frame * 37 + static_cast<int>(i)));
        batch.clear();
        ui.beginFrame();
        ui.render();
        benchmark::DoNotOptimize(batch.quads().data());
    }
}
BENCHMARK(BM_UiLayoutAndSubmit1000ChangingTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
