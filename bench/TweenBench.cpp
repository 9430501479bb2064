// Tween step cost: one advance of the tween system holding 1,000 live float tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {
void BM_Advance1000FloatTweens(benchmark::State& state) {
    engine::World world;
    engine::GameObject& owner = *world.createObject("owner");
    std::vector<float> values(1000);
    for (float& v : values) {
        // Endless yoyo loops keep every tween live however many frames the benchmark runs.
        engine::tweenFloat(owner, 0.0f, 1.0f, 2.0f, [&v](float x) {
            v = x;
        }).setLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    }
    engine::TweenSystem& tweens = engine::TweenSystem::current();
    for (auto _ : state) {
        tweens.animate(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000FloatTweens)->Unit(benchmark::kMicrosecond);
}  // namespace
