// The sound building blocks: clips brought to their peak, and noise that loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Synthesis.h"

using namespace engine;

namespace {
// A falling ramp to -3, well beyond full scale.
std::vector<float> ramp(std::size_t frames) {
    std::vector<float> s(frames);
    // The last sample stops just short of -3, since i stays below frames.
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = -3.0f * static_cast<float>(i) / static_cast<float>(frames);
    return s;
}
}  // namespace

TEST(Synthesis, ADeferredClipHasItsLengthAndIsBroughtToItsPeak) {
    // The generator is passed as a function that takes the frame count: 0.25 s at 44100 Hz asks it
    // for 11025 frames.
    ClipPtr clip = synth::deferredMono("ramp", 0.25, 0.5f, ramp);
    EXPECT_EQ(clip->name(), "ramp");
    EXPECT_EQ(clip->frames(), 11025u);
    float peak = 0.0f;
    // The ramp is negative throughout, so only absolute values reveal its peak.
    for (float s : clip->floatSamples())
        peak = std::max(peak, std::fabs(s));
    EXPECT_FLOAT_EQ(peak, 0.5f);

    // Silence has no peak to scale from, and dividing by zero would fill it with NaN; it must come
    // back unchanged.
    std::vector<float> silence(8, 0.0f);
    synth::normalize(silence, 0.5f);
    EXPECT_EQ(silence, std::vector<float>(8, 0.0f));
}

TEST(Synthesis, LoopedNoiseStepsAcrossItsWrapAsItStepsInside) {
    const std::vector<float> noise = synth::loopedNoise(4410, 0.08f, 7);
    ASSERT_EQ(noise.size(), 4410u);
    float maxStep = 0.0f;
    for (std::size_t i = 1; i < noise.size(); ++i)
        maxStep = std::max(maxStep, std::fabs(noise[i] - noise[i - 1]));
    // Without this, a constant signal would pass the wrap check with both steps at zero.
    EXPECT_GT(maxStep, 0.0f);
    EXPECT_LE(std::fabs(noise.front() - noise.back()), maxStep);
    EXPECT_EQ(noise, synth::loopedNoise(4410, 0.08f, 7)) << "the same seed, the same noise";
}
