// Synthesis of the procedural clips. Every clip is deterministic (a fixed noise seed).
#include "engine/audio/ProceduralClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = ProceduralClips::kSampleRate;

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
// -100 dB). The clips take tens of millions of samples; std::sin for each made start-up take
// a quarter of a second.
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

double fastSin(double radians) {
    static const Wavetable sine([](double x) { return std::sin(kTwoPi * x); });
    return sine.at(radians / kTwoPi);
}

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

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Rises linearly over attack seconds, then decays exponentially with the time constant decay.
double attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double midiHz(int note) {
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

// Low-passed noise that repeats after frames samples: the filter runs two laps and the second
// is kept, so its state at the wrap matches its state at the start.
std::vector<float> loopedNoise(std::size_t frames, float smoothing, std::uint32_t seed) {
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

using Synthesiser = std::vector<float> (*)(std::size_t frames);

// A mono clip of the given length, made the first time anything reads it and brought to the
// given peak: a headless run never pays for the sound it does not play.
ClipPtr deferredMono(const char* name, double seconds, float peak, Synthesiser synthesise) {
    const std::size_t frames = framesFor(seconds);
    return AudioClip::deferred(name, ProceduralClips::kSampleRate, 1, frames,
                               [frames, peak, synthesise] {
                                   std::vector<float> samples = synthesise(frames);
                                   normalize(samples, peak);
                                   return samples;
                               });
}

// Stereo buffer that notes are added into; a note running past the end wraps to the start, as
// it would when the loop repeats.
struct LoopBuffer {
    std::vector<float> left, right;

    explicit LoopBuffer(std::size_t frames) : left(frames), right(frames) {}

    template <class Voice>
    void add(double start, double seconds, float gainLeft, float gainRight, Voice voice) {
        const std::size_t n = left.size();
        const std::size_t first = framesFor(start);
        const std::size_t count = framesFor(seconds);
        std::size_t at = first % n;
        for (std::size_t i = 0; i < count; ++i) {
            const float s = voice(static_cast<double>(i) / kRate);
            left[at] += s * gainLeft;
            right[at] += s * gainRight;
            if (++at == n) at = 0;
        }
    }
};

}  // namespace

namespace {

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
    return AudioClip::deferred("music", ProceduralClips::kSampleRate, 2, framesFor(4 * kMusicBar),
                               synthesiseMusicLoop);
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

}  // namespace engine
