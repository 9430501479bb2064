// The sound building blocks that are not inline.
#include "engine/audio/Synthesis.h"

#include <algorithm>

namespace engine::synth {

// Provides the maths and buffer steps for sounds made in code. deferredMono ties them together: it
// fixes the frame count at once, and the function stored in the clip later synthesises that many
// samples and normalizes them.
double fastSin(double radians) {
    static const Wavetable sine([](double x) { return std::sin(kTwoPi * x); });
    return sine.at(radians / kTwoPi);
}

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    // With attack 0 this test fails for t = 0 and above, so the division never sees a zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double midiHz(int note) {
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void normalize(std::vector<float>& samples, float peak) {
    float top = 0.0f;
    for (float s : samples)
        top = std::max(top, std::fabs(s));
    if (top > 0.0f) {
        for (float& s : samples)
            s *= peak / top;
    }
}

// The filter runs two laps and the second is kept, so its state at the wrap matches its state at
// the start.
std::vector<float> loopedNoise(std::size_t frames, float smoothing, std::uint32_t seed) {
    // The seed must not be zero: the xorshift state would stay zero and every sample would be -1.
    Noise noise(seed);
    std::vector<float> white(frames);
    for (float& w : white)
        w = noise.next();
    std::vector<float> out(frames);
    float y = 0.0f;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < frames; ++i) {
            y += smoothing * (white[i] - y);
            out[i] = y;
        }
    }
    return out;
}

ClipPtr deferredMono(const char* name, double seconds, float peak, Synthesiser synthesise) {
    const std::size_t frames = framesFor(seconds);
    // Captured by value, because the lambda may run after this call has returned.
    return AudioClip::deferred(name, kSampleRate, 1, frames, [frames, peak, synthesise] {
        std::vector<float> samples = synthesise(frames);
        normalize(samples, peak);
        return samples;
    });
}

}  // namespace engine::synth
