// The game's sound recipes. Every clip is deterministic (a fixed noise seed).
#include "content/ProceduralClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/Synthesis.h"

using engine::ClipPtr;
using engine::synth::attackDecay;
using engine::synth::deferredMono;
using engine::synth::fastSin;
using engine::synth::framesFor;
using engine::synth::kRate;
using engine::synth::kTwoPi;
using engine::synth::LoopBuffer;
using engine::synth::loopedNoise;
using engine::synth::midiHz;
using engine::synth::Noise;
using engine::synth::normalize;
using engine::synth::Wavetable;

namespace {

// The pad's tone: four harmonics falling off as 1/h^2.
double padWave(double cycles) {
    static const Wavetable pad([](double x) {
        double v = 0.0;
        for (int h = 1; h <= 4; ++h)
            v += std::sin(kTwoPi * h * x) / (h * h);
        return v;
    });
    return pad.at(cycles);
}

std::vector<float> synthesiseMotor(std::size_t n) {
    std::vector<float> rumble = loopedNoise(n, 0.08f, 7);
    std::array<double, 13> falloff{};  // harmonic k is weaker by k^1.1
    for (int k = 1; k <= 12; ++k)
        falloff[k] = std::pow(k, 1.1);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double tone = 0.0;
        for (int k = 1; k <= 12; ++k)
            tone += fastSin(kTwoPi * 80.0 * k * t + k * 0.7) / falloff[k];
        const double throb = 0.75 + 0.25 * fastSin(kTwoPi * 20.0 * t);
        s[i] = static_cast<float>((tone + 1.5 * rumble[i]) * throb);
    }
    return s;
}

// 0.5 s holds whole cycles of the 80 Hz firing tone and of its 20 Hz throb; the tone sits high
// enough for phone speakers to carry it.
ClipPtr makeMotorLoop() {
    return deferredMono("motor", 0.5, 0.6f, synthesiseMotor);
}

constexpr double kBrakeSeconds = 0.8;

std::vector<float> synthesiseBrake(std::size_t n) {
    const double length = kBrakeSeconds;
    Noise noise(11);
    std::vector<float> s(n);
    double phase = 0.0;
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * (1700.0 + 45.0 * fastSin(kTwoPi * 7.0 * t)) / kRate;
        const float white = noise.next();
        low += 0.3f * (white - low);
        const double hiss = white - low;  // the bright part of the noise
        const double env = std::min(1.0, t / 0.03) * std::clamp((length - t) / 0.3, 0.0, 1.0);
        s[i] =
            static_cast<float>(env * (fastSin(phase) + 0.3 * fastSin(2.0 * phase) + 0.35 * hiss));
    }
    return s;
}

ClipPtr makeBrake() {
    return deferredMono("brake", kBrakeSeconds, 0.5f, synthesiseBrake);
}

std::vector<float> synthesiseCrash(std::size_t n) {
    Noise noise(23);
    std::vector<float> s(n);
    double thumpPhase = 0.0;
    float body = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise darkens as the debris settles.
        const float smoothing = static_cast<float>(0.05 + 0.55 * std::exp(-t / 0.15));
        body += smoothing * (noise.next() - body);
        thumpPhase += kTwoPi * (45.0 + 45.0 * std::exp(-t / 0.08)) / kRate;
        const double rattle = fastSin(kTwoPi * 523.0 * t) + 0.7 * fastSin(kTwoPi * 811.0 * t) +
                              0.5 * fastSin(kTwoPi * 1277.0 * t);
        s[i] = static_cast<float>(1.2 * body * attackDecay(t, 0.002, 0.35) +
                                  fastSin(thumpPhase) * attackDecay(t, 0.003, 0.25) +
                                  0.25 * rattle * attackDecay(t, 0.001, 0.12));
    }
    return s;
}

ClipPtr makeCrash() {
    return deferredMono("crash", 1.2, 0.8f, synthesiseCrash);
}

std::vector<float> synthesiseHit(std::size_t n) {
    Noise noise(31);
    std::vector<float> s(n);
    double phase = 0.0;
    float click = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * (60.0 + 100.0 * std::exp(-t / 0.04)) / kRate;
        click += 0.4f * (noise.next() - click);
        s[i] = static_cast<float>(fastSin(phase) * attackDecay(t, 0.002, 0.08) +
                                  0.8 * click * attackDecay(t, 0.0005, 0.02));
    }
    return s;
}

ClipPtr makeHit() {
    return deferredMono("hit", 0.3, 0.7f, synthesiseHit);
}

std::vector<float> synthesiseCoin(std::size_t n) {
    std::vector<float> s(n);
    const double split = 0.08;  // B5, then E6
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const bool first = t < split;
        const double f = first ? 987.77 : 1318.51;
        const double local = first ? t : t - split;
        const double env = first ? attackDecay(local, 0.002, 0.2) : attackDecay(local, 0.002, 0.1);
        const double x = kTwoPi * f * local;
        s[i] = static_cast<float>(env * (fastSin(x) + 0.25 * fastSin(3.0 * x)));
    }
    return s;
}

ClipPtr makeCoin() {
    return deferredMono("coin", 0.4, 0.45f, synthesiseCoin);
}

std::vector<float> synthesiseSiren(std::size_t n) {
    // Half a second of each tone, each a whole number of cycles (480 and 385), so the phase is
    // back at zero at every switch and at the loop point.
    std::vector<float> s(n);
    const std::size_t half = n / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const bool high = i < half;
        const double t = static_cast<double>(high ? i : i - half) / kRate;
        const double x = kTwoPi * (high ? 960.0 : 770.0) * t;
        s[i] = static_cast<float>(fastSin(x) + 0.3 * fastSin(3.0 * x) + 0.1 * fastSin(5.0 * x));
    }
    return s;
}

ClipPtr makeSiren() {
    return deferredMono("siren", 1.0, 0.5f, synthesiseSiren);
}

std::vector<float> synthesiseClick(std::size_t n) {
    Noise noise(43);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(fastSin(kTwoPi * 1800.0 * t) * attackDecay(t, 0.0005, 0.012) +
                                  0.4 * noise.next() * attackDecay(t, 0.0002, 0.004));
    }
    return s;
}

ClipPtr makeUiClick() {
    return deferredMono("click", 0.06, 0.4f, synthesiseClick);
}

// 120 beats a minute, four bars.
constexpr double kMusicBeat = 0.5;
constexpr double kMusicBar = 4 * kMusicBeat;

std::vector<float> synthesiseMusicLoop() {
    // Four bars of C, Am, F, G: pad chords, a plucked bass, a soft lead, a light kick and
    // hi-hat.
    const double beat = kMusicBeat;
    const double bar = kMusicBar;
    LoopBuffer out(framesFor(4 * bar));

    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bassPattern[4] = {0, 0, 12, 7};  // root, root, octave, fifth
    for (int b = 0; b < 4; ++b) {
        const double start = b * bar;
        for (int k = 0; k < 3; ++k) {
            const double f = midiHz(chords[b][k]);
            // A hair of detune between the ears gives the pad some width.
            for (int side = 0; side < 2; ++side) {
                const double fs = f * (side == 0 ? 0.999 : 1.001);
                out.add(start, bar + 0.6, side == 0 ? 0.1f : 0.0f, side == 0 ? 0.0f : 0.1f,
                        [fs, bar](double t) {
                            const double env = std::min(1.0, t / 0.08) *
                                               (t < bar ? 1.0 : std::exp(-(t - bar) / 0.1));
                            return static_cast<float>(env * padWave(fs * t));
                        });
            }
        }
        const int root = chords[b][0] - 12;
        for (int q = 0; q < 4; ++q) {
            const double f = midiHz(root + bassPattern[q]);
            out.add(start + q * beat, 0.45, 0.35f, 0.35f, [f](double t) {
                const double env = attackDecay(t, 0.005, 0.18) * std::min(1.0, (0.45 - t) / 0.02);
                return static_cast<float>(
                    env * (fastSin(kTwoPi * f * t) + 0.35 * fastSin(2 * kTwoPi * f * t)));
            });
        }
        for (int q : {0, 2}) {
            out.add(start + q * beat, 0.3, 0.45f, 0.45f, [](double t) {
                const double phase =
                    kTwoPi * (45.0 * t + 75.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
                return static_cast<float>(fastSin(phase) * attackDecay(t, 0.002, 0.1) *
                                          std::min(1.0, (0.3 - t) / 0.02));
            });
        }
    }

    Noise noise(59);
    for (int e = 0; e < 16 * 2; ++e) {
        const float gain = e % 2 == 1 ? 0.06f : 0.03f;
        float low = 0.0f;
        out.add(e * beat / 2, 0.06, gain, gain, [&noise, &low](double t) {
            const float white = noise.next();
            low += 0.5f * (white - low);
            return static_cast<float>((white - low) * attackDecay(t, 0.001, 0.015) *
                                      std::min(1.0, (0.06 - t) / 0.005));
        });
    }

    struct Note {
        int pitch;  // 0: rest
        double beats;
    };
    const Note melody[] = {{67, 0.5}, {72, 0.5}, {76, 1},   {74, 0.5}, {72, 0.5},
                           {76, 1},   {69, 0.5}, {72, 0.5}, {76, 1},   {79, 1},
                           {76, 1},   {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1},
                           {69, 1},   {71, 1},   {74, 1},   {79, 1.5}, {0, 0.5}};
    double at = 0.0;
    for (const Note& note : melody) {
        const double length = note.beats * beat;
        if (note.pitch != 0) {
            const double f = midiHz(note.pitch);
            double x = 0.0;
            out.add(at, length + 0.25, 0.18f, 0.2f, [f, length, &x](double t) {
                const double env = std::min(1.0, t / 0.02) * (0.7 + 0.3 * std::exp(-t / 0.1)) *
                                   (t < length ? 1.0 : std::exp(-(t - length) / 0.04));
                const double vibrato = 0.003 * fastSin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.3);
                x += kTwoPi * f * (1.0 + vibrato) / kRate;
                return static_cast<float>(env * (fastSin(x) + 0.15 * fastSin(2.0 * x)));
            });
        }
        at += length;
    }

    std::vector<float> interleaved(out.left.size() * 2);
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        interleaved[2 * i] = out.left[i];
        interleaved[2 * i + 1] = out.right[i];
    }
    normalize(interleaved, 0.55f);
    return interleaved;
}

ClipPtr makeMusicLoop() {
    return engine::AudioClip::deferred("music", ProceduralClips::kSampleRate, 2,
                                       framesFor(4 * kMusicBar), synthesiseMusicLoop);
}

}  // namespace

// Each clip is made once, on first use, and shared.
ClipPtr ProceduralClips::motorLoop() {
    static const ClipPtr clip = makeMotorLoop();
    return clip;
}

ClipPtr ProceduralClips::brake() {
    static const ClipPtr clip = makeBrake();
    return clip;
}

ClipPtr ProceduralClips::crash() {
    static const ClipPtr clip = makeCrash();
    return clip;
}

ClipPtr ProceduralClips::hit() {
    static const ClipPtr clip = makeHit();
    return clip;
}

ClipPtr ProceduralClips::coin() {
    static const ClipPtr clip = makeCoin();
    return clip;
}

ClipPtr ProceduralClips::siren() {
    static const ClipPtr clip = makeSiren();
    return clip;
}

ClipPtr ProceduralClips::uiClick() {
    static const ClipPtr clip = makeUiClick();
    return clip;
}

ClipPtr ProceduralClips::musicLoop() {
    static const ClipPtr clip = makeMusicLoop();
    return clip;
}

const std::map<std::string, ClipPtr, std::less<>>& ProceduralClips::all() {
    static const std::map<std::string, ClipPtr, std::less<>> clips = {
        {"motor", motorLoop()}, {"brake", brake()}, {"crash", crash()},   {"hit", hit()},
        {"coin", coin()},       {"siren", siren()}, {"click", uiClick()}, {"music", musicLoop()}};
    return clips;
}
