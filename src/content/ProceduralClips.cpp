// The game's sound recipes. Every clip is deterministic (a fixed noise seed).
#include "content/ProceduralClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/ProceduralMusic.h"
#include "engine/audio/Synthesis.h"

using engine::ClipPtr;
using engine::synth::attackDecay;
using engine::synth::deferredMono;
using engine::synth::fastSin;
using engine::synth::framesFor;
using engine::synth::kRate;
using engine::synth::kTwoPi;
using engine::synth::loopedNoise;
using engine::synth::midiHz;
using engine::synth::Noise;
using engine::synth::normalize;

namespace {

// Synthesises the game's sound effects sample by sample and hands them out as shared clips. A
// synthesise function fills n samples from sines, smoothed noise and envelopes over the time i /
// kRate; its make function passes it to deferredMono with a name and a length in seconds. The
// public accessors keep each effect in a local static, while the two music pieces come from
// ProceduralMusic. Noise generators are local with fixed seeds, so no recipe depends on another or
// on the order of calls. Sweeping tones add up their phase step by step, which keeps the wave
// unbroken while the pitch moves.
std::vector<float> synthesiseMotor(std::size_t n) {
    // loopedNoise rather than Noise, because this clip repeats and the rumble at its end has to
    // meet the rumble at its start.
    std::vector<float> rumble = loopedNoise(n, 0.08f, 7);
    // Thirteen slots let k index directly. Slot 0 stays zero and must not be used as a divisor, so
    // both loops start at 1. Filling the table first saves twelve calls of pow per sample.
    std::array<double, 13> falloff{};  // harmonic k is weaker by k^1.1
    for (int k = 1; k <= 12; ++k)
        falloff[k] = std::pow(k, 1.1);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double tone = 0.0;
        for (int k = 1; k <= 12; ++k)
            tone += fastSin(kTwoPi * 80.0 * k * t + k * 0.7) / falloff[k];
        // Swings the loudness between 0.5 and 1.0, twenty times a second.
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

// Shared by the recipe and its maker, so that the fade-out reaches zero just where the clip ends.
constexpr double kBrakeSeconds = 0.8;

std::vector<float> synthesiseBrake(std::size_t n) {
    const double length = kBrakeSeconds;
    Noise noise(11);
    std::vector<float> s(n);
    double phase = 0.0;
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch wobbles between 1655 and 1745 Hz. Adding up small steps matters here:
        // multiplying the changing frequency by t would make the wobble grow wider as t grows.
        phase += kTwoPi * (1700.0 + 45.0 * fastSin(kTwoPi * 7.0 * t)) / kRate;
        const float white = noise.next();
        // A one-pole low-pass: low moves 30% of the way to each new sample. Subtracting it from
        // the noise leaves the high part.
        low += 0.3f * (white - low);
        const double hiss = white - low;  // the bright part of the noise
        // Rises over 30 ms, holds at 1, then falls over the last 0.3 s: at t = 0.65 the factor is
        // 0.15 / 0.3 = 0.5. The clamp stops it from exceeding 1 earlier on.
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
        // The smoothing factor falls from 0.6 towards 0.05. A large factor follows the noise
        // closely and sounds bright; a small one lets just the low part through.
        body += smoothing * (noise.next() - body);
        // The thump starts at 90 Hz and sinks towards 45 Hz.
        thumpPhase += kTwoPi * (45.0 + 45.0 * std::exp(-t / 0.08)) / kRate;
        // The three frequencies are not whole multiples of one another, so they ring like struck
        // metal and not like one note.
        const double rattle = fastSin(kTwoPi * 523.0 * t) + 0.7 * fastSin(kTwoPi * 811.0 * t) +
                              0.5 * fastSin(kTwoPi * 1277.0 * t);
        // Each layer has its own decay: the rattle goes first (0.12), then the thump (0.25), and
        // the noise lasts longest (0.35).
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
        // Drops from 160 Hz towards 60 Hz with a time constant of 40 ms, which makes a knock out
        // of a plain sine.
        phase += kTwoPi * (60.0 + 100.0 * std::exp(-t / 0.04)) / kRate;
        click += 0.4f * (noise.next() - click);
        // The click decays four times as fast as the thump, so it marks just the moment of
        // contact.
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
        // Time restarts at the second note, so its sine begins at zero and its envelope gets an
        // attack of its own: t = 0.10 becomes 0.02.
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
    // With an odd n the second tone gets the extra sample.
    const std::size_t half = n / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const bool high = i < half;
        const double t = static_cast<double>(high ? i : i - half) / kRate;
        const double x = kTwoPi * (high ? 960.0 : 770.0) * t;
        // The overtones are whole multiples of the tone, so they too complete whole cycles in each
        // half and keep the switch smooth.
        s[i] = static_cast<float>(fastSin(x) + 0.3 * fastSin(3.0 * x) + 0.1 * fastSin(5.0 * x));
    }
    return s;
}

ClipPtr makeSiren() {
    // The recipe relies on this length. At 0.9 s, for example, the lower tone would run 770 * 0.45
    // = 346.5 cycles and break at the loop point.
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
    // Five times the tone's 12 ms decay, which leaves it time to die away.
    return deferredMono("click", 0.06, 0.4f, synthesiseClick);
}

// A brassy tone: the first five harmonics falling off as 1/h.
double Brass(double phase) {
    // The five amplitudes add up to about 2.28, so the result can exceed 1; callers weigh it
    // against their other layers.
    double v = 0.0;
    for (int h = 1; h <= 5; ++h)
        v += fastSin(h * phase) / h;
    return v;
}

// The deep blast of a car going up: a falling thump, a long dark roar and a few cracks.
std::vector<float> synthesiseExplosion(std::size_t n) {
    Noise noise(67);
    std::vector<float> s(n);
    double thump = 0.0;
    float roar = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Falls from 90 Hz towards 30 Hz.
        thump += kTwoPi * (30.0 + 60.0 * std::exp(-t / 0.12)) / kRate;
        const float white = noise.next();
        // Smoothing falls from 0.33 to 0.03, so the roar darkens quickly. Such heavy smoothing
        // also makes it quiet, hence its weight of 3.0 in the mix.
        roar += static_cast<float>(0.03 + 0.3 * std::exp(-t / 0.1)) * (white - roar);
        // A noise sample above 0.995 becomes a one-sample spike, and the spikes weaken over time.
        // It is the same sample that feeds the roar, so drawing another one here would change
        // both.
        const double crack = (white > 0.995f ? 1.0 : 0.0) * std::exp(-t / 0.4);
        s[i] = static_cast<float>(1.3 * fastSin(thump) * attackDecay(t, 0.004, 0.3) +
                                  3.0 * roar * attackDecay(t, 0.01, 0.55) + 0.6 * crack);
    }
    return s;
}

// A launch off the road: the motor revs up under a rising rush of air.
std::vector<float> synthesiseLaunch(std::size_t n) {
    Noise noise(71);
    std::vector<float> s(n);
    double phase = 0.0;
    float air = 0.0f;
    // Taken from n, so the sweep and the fade-out stretch with whatever length the maker asks for.
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = t / length;
        // Climbs from 160 to 580 Hz. Squaring the rise puts most of the climb late: halfway
        // through, the pitch is only 265 Hz.
        phase += kTwoPi * (160.0 + 420.0 * rise * rise) / kRate;
        // The factor grows from 0.05 to 0.45, so the air gets brighter and louder as the pitch
        // climbs.
        air += static_cast<float>(0.05 + 0.4 * rise) * (noise.next() - air);
        const double env = std::min(1.0, t / 0.05) * std::clamp((length - t) / 0.25, 0.0, 1.0);
        s[i] = static_cast<float>(env * (0.6 * Brass(phase) + 1.5 * air));
    }
    return s;
}

// Wheels back on the road: a thud, a clank of the body and a short scrape.
std::vector<float> synthesiseLanding(std::size_t n) {
    Noise noise(73);
    std::vector<float> s(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * (40.0 + 60.0 * std::exp(-t / 0.05)) / kRate;
        // The scrape is unsmoothed noise with a 10 ms attack, slower than the other two, so it
        // comes in just behind the thud.
        s[i] = static_cast<float>(fastSin(phase) * attackDecay(t, 0.002, 0.12) +
                                  0.35 * fastSin(kTwoPi * 310.0 * t) * attackDecay(t, 0.001, 0.06) +
                                  0.3 * noise.next() * attackDecay(t, 0.01, 0.15));
    }
    return s;
}

// A boost: a bright tone sweeping up an octave and a half with a whoosh.
std::vector<float> synthesiseBoost(std::size_t n) {
    Noise noise(79);
    std::vector<float> s(n);
    double phase = 0.0;
    float air = 0.0f;
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The exponent goes from 0 to 1.5, taking the pitch from 330 to about 933 Hz. Sweeping the
        // exponent and not the frequency makes the rise sound even to the ear.
        phase += kTwoPi * 330.0 * std::pow(2.0, 1.5 * t / length) / kRate;
        air += 0.25f * (noise.next() - air);
        const double env = std::min(1.0, t / 0.04) * std::exp(-t / 0.5);
        s[i] = static_cast<float>(env * (Brass(phase) + 0.8 * air));
    }
    return s;
}

// A slow-down: a tone falling two octaves, wobbling as it sinks.
std::vector<float> synthesiseSlowDown(std::size_t n) {
    std::vector<float> s(n);
    double phase = 0.0;
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 1.0 + 0.04 * fastSin(kTwoPi * 9.0 * t);
        // Sinks from 520 to 130 Hz, with the wobble moving the pitch 4% either way, nine times a
        // second.
        phase += kTwoPi * 520.0 * std::pow(2.0, -2.0 * t / length) * wobble / kRate;
        const double env = std::min(1.0, t / 0.02) * std::clamp((length - t) / 0.2, 0.0, 1.0);
        s[i] = static_cast<float>(env * Brass(phase));
    }
    return s;
}

// The countdown's beep: a short A5; "GO!" is an A6 with its fifth, held longer.
std::vector<float> synthesiseBeep(std::size_t n) {
    std::vector<float> s(n);
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch is fixed, so the phase can be computed straight from t without a running sum.
        const double x = kTwoPi * 880.0 * t;
        // The 5 ms rise and 30 ms fall avoid a click at either end; between them the beep holds
        // its level.
        const double env = std::min(1.0, t / 0.005) * std::clamp((length - t) / 0.03, 0.0, 1.0);
        s[i] = static_cast<float>(env * (fastSin(x) + 0.3 * fastSin(3.0 * x)));
    }
    return s;
}

std::vector<float> synthesiseGo(std::size_t n) {
    std::vector<float> s(n);
    const double length = static_cast<double>(n) / kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.005) * std::clamp((length - t) / 0.2, 0.0, 1.0);
        // Dividing by 2.3, just above the sum of the harmonics' amplitudes, keeps the brassy part
        // within 1 before the fifth is added.
        s[i] = static_cast<float>(
            env * (Brass(kTwoPi * 1760.0 * t) / 2.3 + 0.6 * fastSin(kTwoPi * 2637.0 * t)));
    }
    return s;
}

struct Call {
    // A MIDI note number, in which 69 is the A at 440 Hz and 72 is C5.
    int pitch;
    // Both in seconds. The second is the held time; Calls adds a tail of 0.1 s after it.
    double start, seconds;
};

// Notes of a brassy call, each swelling in and dying away; vibrato on the held ones.
std::vector<float> Calls(std::size_t n, const Call* calls, int count) {
    std::vector<float> s(n);
    for (int c = 0; c < count; ++c) {
        const Call& call = calls[c];
        const double f = midiHz(call.pitch);
        const std::size_t first = framesFor(call.start);
        // Capped at n so that a late note cannot write past the buffer. A note starting beyond the
        // end gives first >= last and is skipped.
        const std::size_t last = std::min(n, framesFor(call.start + call.seconds + 0.1));
        double phase = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            // The vibrato grows to its full 0.6% over 0.4 s, so a 0.14 s note gets little more
            // than a third of it.
            const double vibrato = 1.0 + 0.006 * fastSin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.4);
            phase += kTwoPi * f * vibrato / kRate;
            // The release starts from exp(0) = 1, so it joins the held part without a step; 0.1 s
            // later it is down to about 4%.
            const double env = std::min(1.0, t / 0.02) *
                               (t < call.seconds ? 1.0 : std::exp(-(t - call.seconds) / 0.03));
            // Added, not assigned: calls that overlap in time sound together as a chord.
            s[i] += static_cast<float>(env * Brass(phase));
        }
    }
    return s;
}

// The finish: C5, E5, G5 up to a held C major chord.
std::vector<float> synthesiseFanfare(std::size_t n) {
    static constexpr Call kCalls[] = {{72, 0.0, 0.14}, {76, 0.15, 0.14}, {79, 0.3, 0.14},
                                      {84, 0.45, 1.3}, {76, 0.45, 1.3},  {79, 0.45, 1.3}};
    // The count must match the array, since Calls gets a bare pointer.
    return Calls(n, kCalls, 6);
}

// The player's crash: three sinking notes and a long low one.
std::vector<float> synthesiseSting(std::size_t n) {
    static constexpr Call kCalls[] = {
        {67, 0.0, 0.28}, {66, 0.32, 0.28}, {65, 0.64, 0.28}, {64, 0.96, 0.8}};
    return Calls(n, kCalls, 4);
}

ClipPtr makeExplosion() {
    return deferredMono("explosion", 1.8, 0.85f, synthesiseExplosion);
}
ClipPtr makeLaunch() {
    return deferredMono("launch", 0.9, 0.5f, synthesiseLaunch);
}
ClipPtr makeLanding() {
    return deferredMono("landing", 0.5, 0.7f, synthesiseLanding);
}
ClipPtr makeBoost() {
    return deferredMono("boost", 1.0, 0.45f, synthesiseBoost);
}
ClipPtr makeSlowDown() {
    return deferredMono("slowdown", 0.7, 0.45f, synthesiseSlowDown);
}
ClipPtr makeBeep() {
    return deferredMono("beep", 0.2, 0.5f, synthesiseBeep);
}
ClipPtr makeGo() {
    return deferredMono("go", 0.7, 0.55f, synthesiseGo);
}
ClipPtr makeFanfare() {
    // The chord ends at 0.45 + 1.3 s and its tail at 1.85 s, so the clip has room for it. Longer
    // notes need a longer clip here, or they are cut off.
    return deferredMono("fanfare", 1.9, 0.55f, synthesiseFanfare);
}
ClipPtr makeSting() {
    // The last note and its tail end at 0.96 + 0.8 + 0.1 = 1.86 s, just inside the clip.
    return deferredMono("sting", 1.9, 0.55f, synthesiseSting);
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

ClipPtr ProceduralClips::explosion() {
    static const ClipPtr clip = makeExplosion();
    return clip;
}

ClipPtr ProceduralClips::launch() {
    static const ClipPtr clip = makeLaunch();
    return clip;
}

ClipPtr ProceduralClips::landing() {
    static const ClipPtr clip = makeLanding();
    return clip;
}

ClipPtr ProceduralClips::boost() {
    static const ClipPtr clip = makeBoost();
    return clip;
}

ClipPtr ProceduralClips::slowDown() {
    static const ClipPtr clip = makeSlowDown();
    return clip;
}

ClipPtr ProceduralClips::countdownBeep() {
    static const ClipPtr clip = makeBeep();
    return clip;
}

ClipPtr ProceduralClips::countdownGo() {
    static const ClipPtr clip = makeGo();
    return clip;
}

ClipPtr ProceduralClips::fanfare() {
    static const ClipPtr clip = makeFanfare();
    return clip;
}

ClipPtr ProceduralClips::sting() {
    static const ClipPtr clip = makeSting();
    return clip;
}

ClipPtr ProceduralClips::menuMusic() {
    // No static here, unlike the effects: the piece is asked of ProceduralMusic on each call.
    return ProceduralMusic::menuPiece();
}

ClipPtr ProceduralClips::raceMusic() {
    return ProceduralMusic::racePiece();
}

const std::map<std::string, ClipPtr, std::less<>>& ProceduralClips::all() {
    // Filled on the first call by running the accessors, so the map holds the same clips that they
    // return. An effect's key equals the name its maker gives to deferredMono; keep the two in
    // step.
    static const std::map<std::string, ClipPtr, std::less<>> clips = {
        {"motor", motorLoop()},    {"brake", brake()},
        {"crash", crash()},        {"hit", hit()},
        {"coin", coin()},          {"siren", siren()},
        {"click", uiClick()},      {"explosion", explosion()},
        {"launch", launch()},      {"landing", landing()},
        {"boost", boost()},        {"slowdown", slowDown()},
        {"beep", countdownBeep()}, {"go", countdownGo()},
        {"fanfare", fanfare()},    {"sting", sting()},
        {"music", menuMusic()},    {"race_music", raceMusic()}};
    return clips;
}
