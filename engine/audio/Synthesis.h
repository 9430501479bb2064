// Synthesis: building blocks for sounds made in code rather than read from files: white noise, a
// table-read sine, envelopes, note pitches, peak normalising, noise that loops without a seam, a
// stereo buffer that loops, and clips whose samples are made the first time anything reads them.
// Everything runs at kSampleRate (44.1 kHz) and is the same for the same seed.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kRate = kSampleRate;
inline constexpr double kTwoPi = 6.283185307179586;

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    // White noise in [-1, 1].
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One cycle of a periodic tone in a table, read with linear interpolation (error below
// -100 dB). Clips take tens of millions of samples; std::sin for each made start-up take a
// quarter of a second.
class Wavetable {
  public:
    // shape(x) for x in [0, 1): one cycle.
    template <class Shape>
    explicit Wavetable(Shape shape) {
        for (int i = 0; i <= kSize; ++i)
            table_[i] = shape(static_cast<double>(i) / kSize);
    }
    double at(double cycles) const {
        double position = (cycles - std::floor(cycles)) * kSize;
        int index = static_cast<int>(position);
        if (index >= kSize) index = 0;  // a fraction that rounded up to a whole cycle
        double frac = position - std::floor(position);
        return table_[index] + (table_[index + 1] - table_[index]) * frac;
    }

  private:
    static constexpr int kSize = 4096;
    std::array<double, kSize + 1> table_{};
};

// sin(radians) from a shared table.
double fastSin(double radians);

std::size_t framesFor(double seconds);

// Rises linearly over attack seconds, then decays exponentially with the time constant decay.
double attackDecay(double t, double attack, double decay);

double midiHz(int note);

// Scales the samples so that the loudest is at peak; silence stays silence.
void normalize(std::vector<float>& samples, float peak);

// Low-passed noise that repeats after frames samples without a click at the wrap.
std::vector<float> loopedNoise(std::size_t frames, float smoothing, std::uint32_t seed);

using Synthesiser = std::vector<float> (*)(std::size_t frames);

// A mono clip of the given length, made the first time anything reads it and brought to the
// given peak: a headless run never pays for the sound it does not play.
ClipPtr deferredMono(const char* name, double seconds, float peak, Synthesiser synthesise);

// Stereo buffer (interleaved left, right, as a clip keeps it) that notes are added into; a note
// running past the end wraps to the start, as it would when the loop repeats.
struct LoopBuffer {
    std::vector<float> samples;

    explicit LoopBuffer(std::size_t frames) : samples(2 * frames) {}

    std::size_t frames() const { return samples.size() / 2; }

    // voice(t) gives the note's sample t seconds after its start.
    template <class Voice>
    void add(double start, double seconds, float gainLeft, float gainRight, Voice voice) {
        const std::size_t n = frames();
        const std::size_t first = framesFor(start);
        const std::size_t count = framesFor(seconds);
        std::size_t at = first % n;
        for (std::size_t i = 0; i < count; ++i) {
            const float s = voice(static_cast<double>(i) / kRate);
            samples[2 * at] += s * gainLeft;
            samples[2 * at + 1] += s * gainRight;
            if (++at == n) at = 0;
        }
    }
};

}  // namespace engine::synth
