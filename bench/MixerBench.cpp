// Mixer cost: one second of 48 kHz stereo from 32 looping voices (mono and stereo clips at
// 44.1 kHz, every voice at its own pitch), mixed in the 512-frame blocks the sound device asks
// for. "core_%" is the time to mix that second as a share of one second of one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/ProceduralClips.h"
#include "engine/audio/Mixer.h"

namespace {
void BM_Mix32VoicesForOneSecond(benchmark::State& state) {
    engine::Mixer mixer(engine::Mixer::kDefaultSampleRate, engine::Mixer::kDefaultVoices);
    const engine::ClipPtr clips[] = {ProceduralClips::motorLoop(), ProceduralClips::siren(),
                                     ProceduralClips::menuMusic()};
    for (int v = 0; v < engine::Mixer::kDefaultVoices; ++v) {
        mixer.play(clips[v % 3], {.gainLeft = 0.05f,
                                  .gainRight = 0.04f,
                                  .pitch = 0.7f + 0.03f * static_cast<float>(v),
                                  .loop = true});
    }
    constexpr int kBlock = 512;
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < mixer.sampleRate(); done += kBlock) {
            mixer.mix(out.data(), kBlock);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // A rate counter divides by the elapsed time; inverted it reads time per count, so one
    // count per hundredth of a mixed second gives the percentage of a core.
    state.counters["core_%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32VoicesForOneSecond)->Unit(benchmark::kMillisecond);
}  // namespace
