// The mixer on its own: sums, soft limiting, voice stealing, pitch and looping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// A constant level makes the output independent of where in the clip a voice stands, so tests can
// check gains, limits and lengths without allowing for interpolation. At the default rate and
// pitch 1, one clip frame gives one output frame.
ClipPtr constantClip(float value, int frames, int rate = kRate) {
    return AudioClip::make("constant", rate, 1, std::vector<float>(frames, value));
}

// The mixer writes interleaved stereo, left at 2 * i and right at 2 * i + 1, so the buffer holds
// two floats per frame. A later call carries on from where the voices stopped.
std::vector<float> mixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    mixer.mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(Mixer, SumsTwoVoicesWithTheirChannelGains) {
    Mixer mixer(kRate);
    std::vector<float> wave(256);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = 0.3f * std::sin(0.1f * static_cast<float>(i));
    // Empty params leave both gains at 1, so this clip adds a flat 0.2 on each side. The sum peaks
    // near 0.5, which has to stay below the limiter's knee for the plain sums checked below to
    // hold.
    mixer.play(constantClip(0.2f, 256), {});
    mixer.play(AudioClip::make("wave", kRate, 1, wave), {.gainLeft = 1.0f, .gainRight = 0.5f});

    std::vector<float> out = mixFrames(mixer, 256);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ASSERT_NEAR(out[2 * i], 0.2f + wave[i], 1e-6f) << "left, frame " << i;
        ASSERT_NEAR(out[2 * i + 1], 0.2f + 0.5f * wave[i], 1e-6f) << "right, frame " << i;
    }
}

TEST(Mixer, LoudSumsStayWithinFullScaleAndKeepTheirOrder) {
    // Eight voices at 0.9 add up to 7.2, far beyond full scale. Both signs run because the limit
    // has to hold on the negative side as well.
    for (float sign : {1.0f, -1.0f}) {
        Mixer mixer(kRate);
        for (int v = 0; v < 8; ++v)
            mixer.play(constantClip(0.9f * sign, 64), {});
        std::vector<float> out = mixFrames(mixer, 64);
        for (float s : out) {
            ASSERT_LE(std::fabs(s), 1.0f);
            ASSERT_GT(std::fabs(s), 0.95f);  // loud stays loud, it is bent, not cut
        }
    }
    float previous = Mixer::softLimit(-20.0f);
    for (float x = -20.0f; x <= 20.0f; x += 0.01f) {
        const float y = Mixer::softLimit(x);
        // Equal neighbours are allowed: far from zero, two inputs 0.01 apart may round to the same
        // float. A drop would turn a louder sum into a quieter one.
        ASSERT_GE(y, previous) << "at " << x;
        ASSERT_LE(std::fabs(y), 1.0f);
        // Up to the knee the comparison is exact, so a quiet mix must pass through the limiter
        // unaltered, not merely close.
        if (std::fabs(x) <= Mixer::kLimiterKnee) {
            ASSERT_EQ(y, x);
        }
        previous = y;
    }
}

TEST(Mixer, AFullMixerStealsTheQuietestVoiceThenTheOldest) {
    Mixer mixer(kRate, Mixer::kDefaultVoices);
    std::vector<VoiceId> voices;
    for (int v = 0; v < Mixer::kDefaultVoices; ++v) {
        // All clips have the same level, so gain alone decides which voice is quietest. Voice 5
        // sits in the middle of the order, which tells a choice by loudness from a choice by age.
        const float gain = v == 5 ? 0.1f : 0.5f;
        voices.push_back(mixer.play(constantClip(0.01f, 1000),
                                    {.gainLeft = gain, .gainRight = gain, .loop = true}));
    }
    const VoiceId newcomer =
        mixer.play(constantClip(0.01f, 1000), {.gainLeft = 0.5f, .gainRight = 0.5f});
    EXPECT_TRUE(mixer.state(newcomer).playing);
    EXPECT_FALSE(mixer.state(voices[5]).playing);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kDefaultVoices);

    // Every voice now sounds at 0.5: the oldest goes next.
    const VoiceId another = mixer.play(constantClip(0.01f, 1000), {});
    EXPECT_TRUE(mixer.state(another).playing);
    EXPECT_FALSE(mixer.state(voices[0]).playing);
    EXPECT_TRUE(mixer.state(voices[1]).playing);
}

TEST(Mixer, PitchAndSampleRateSetHowLongAClipPlays) {
    struct Case {
        int clipFrames, clipRate, mixerRate;
        float pitch;
        int expectedFrames;
    };
    // The expected length is clipFrames * mixerRate / (clipRate * pitch): 1000 frames at pitch 2
    // give 500, and 4410 * 48000 / 44100 gives 4800.
    const Case cases[] = {
        {1000, 44100, 44100, 1.0f, 1000},
        {1000, 44100, 44100, 2.0f, 500},
        {1000, 44100, 44100, 0.5f, 2000},
        {4410, 44100, 48000, 1.0f, 4800},  // a 0.1 s clip lasts 0.1 s at any output rate
    };
    for (const Case& c : cases) {
        // Advancing without output must end a voice at the same point as mixing it, so each case
        // runs both ways.
        for (bool silent : {false, true}) {
            Mixer mixer(c.mixerRate);
            const VoiceId id =
                mixer.play(constantClip(0.1f, c.clipFrames, c.clipRate), {.pitch = c.pitch});
            auto run = [&](int frames) {
                if (silent)
                    mixer.advance(frames);
                else
                    mixFrames(mixer, frames);
            };
            // The end is pinned to within a frame: for 500 expected frames the voice still plays
            // after 499 and has ended after 501.
            run(c.expectedFrames - 1);
            EXPECT_TRUE(mixer.state(id).playing) << "pitch " << c.pitch << " silent " << silent;
            run(2);
            EXPECT_FALSE(mixer.state(id).playing) << "pitch " << c.pitch << " silent " << silent;
        }
    }
}

TEST(Mixer, ALoopingVoicePlaysOnFromItsStartAndCanChangePitchWhilePlaying) {
    Mixer mixer(kRate);
    const VoiceId id = mixer.play(constantClip(0.1f, 1000), {.loop = true});
    mixFrames(mixer, 1500);
    ASSERT_TRUE(mixer.state(id).playing);
    // The position is counted within the clip, so 1500 frames into a 1000-frame loop read as 500.
    EXPECT_NEAR(mixer.state(id).seconds * kRate, 500.0, 1e-6);

    // The new pitch applies from the present position: 500 + 100 * 2 = 700. Loop is given again
    // because these params are a fresh set, not a change to the old one.
    mixer.setParams(id, {.pitch = 2.0f, .loop = true});
    mixFrames(mixer, 100);
    EXPECT_NEAR(mixer.state(id).seconds * kRate, 700.0, 1e-6);
}

// 16-bit clips take the same path as float ones: interpolation at an odd pitch, the loop's wrap
// and both channel layouts give what the float clip gives, within the rounding of 16 bits.
TEST(Mixer, ASixteenBitClipMixesAsItsFloatSamplesWould) {
    for (int channels : {1, 2}) {
        std::vector<float> wave(300 * static_cast<std::size_t>(channels));
        // The i % 2 term shifts the phase of odd samples, so in the stereo clip left and right
        // differ and a swap of channels would show.
        for (std::size_t i = 0; i < wave.size(); ++i)
            wave[i] = 0.6f * std::sin(0.05f * static_cast<float>(i) + 0.3f * (i % 2));
        Mixer floats(48000), int16s(48000);
        const VoiceParams params{.gainLeft = 0.9f, .gainRight = 0.7f, .pitch = 1.37f, .loop = true};
        floats.play(AudioClip::make("f", kRate, channels, wave), params);
        int16s.play(AudioClip::make("i", kRate, channels, wave, SampleFormat::Int16), params);
        // Each output frame moves about 1.37 * 44100 / 48000 = 1.26 clip frames, so 700 of them
        // cover some 881 and cross the end of the 300-frame loop twice.
        const std::vector<float> a = mixFrames(floats, 700), b = mixFrames(int16s, 700);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1.0f / AudioClip::kInt16Scale)
                << channels << " channels, value " << i;
    }
}
