// Per-frame dispatch cost: one frame of a world holding 10,000 running components.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {
class Spinner : public engine::Component {
  public:
    float angle = 0.0f;

  protected:
    void update() override { angle += 1.0f; }
};

void BM_FrameWith10kComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) {
        world.createObject("spinner")->addComponent<Spinner>();
    }
    world.runFrame(1.0f / 60.0f);  // run their start steps once
    for (auto _ : state) {
        // Zero frame time: no physics step, so the frame is the three component passes.
        world.runFrame(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMicrosecond);
}  // namespace
