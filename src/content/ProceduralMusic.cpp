// The two pieces: a small band (pad, bass, lead, arpeggio, drums) playing four-bar sections over
// chord progressions. A progression always brings back its own melody, so the pieces have
// themes that return; the sections' intensity says which instruments play.
#include "content/ProceduralMusic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/Synthesis.h"

using engine::ClipPtr;
using engine::synth::attackDecay;
using engine::synth::fastSin;
using engine::synth::framesFor;
using engine::synth::kRate;
using engine::synth::kSampleRate;
using engine::synth::kTwoPi;
using engine::synth::LoopBuffer;
using engine::synth::midiHz;
using engine::synth::Noise;
using engine::synth::normalize;
using engine::synth::Wavetable;

namespace {

// Four harmonics falling off as 1/h^2: soft, for pads and the menu's lead.
double padWave(double cycles) {
    static const Wavetable pad([](double x) {
        double v = 0.0;
        for (int h = 1; h <= 4; ++h)
            v += std::sin(kTwoPi * h * x) / (h * h);
        return v;
    });
    return pad.at(cycles);
}

// Odd harmonics falling off as 1/h: a hollow, brighter tone for the race's lead and arpeggio.
double brightWave(double cycles) {
    static const Wavetable bright([](double x) {
        double v = 0.0;
        for (int h = 1; h <= 9; h += 2)
            v += std::sin(kTwoPi * h * x) / h;
        return 0.8 * v;
    });
    return bright.at(cycles);
}

struct Chord {
    int root;  // MIDI note
    bool minor;
};

int ChordTone(const Chord& chord, int k) {
    const int degree = k % 3;  // root, third, fifth
    const int offset = degree == 0 ? 0 : degree == 1 ? (chord.minor ? 3 : 4) : 7;
    return chord.root + offset + 12 * (k / 3);
}

using Progression = Chord[4];  // one chord a bar

struct Section {
    int progression;
    int intensity;  // 0 quiet, 1 full, 2 everything
};

struct Piece {
    double bpm;
    int melodySteps;  // melody notes a bar may start on
    const Progression* progressions;
    std::vector<Section> sections;
    bool race;
};

// Both pieces use the notes of C major (A minor for the race).
constexpr Progression kMenuProgressions[4] = {
    {{60, false}, {55, false}, {57, true}, {53, false}},  // C G Am F
    {{57, true}, {53, false}, {60, false}, {55, false}},  // Am F C G
    {{53, false}, {55, false}, {52, true}, {57, true}},   // F G Em Am
    {{50, true}, {55, false}, {60, false}, {60, false}},  // Dm G C C
};
constexpr Progression kRaceProgressions[4] = {
    {{57, true}, {53, false}, {60, false}, {55, false}},  // Am F C G
    {{57, true}, {52, true}, {53, false}, {55, false}},   // Am Em F G
    {{53, false}, {55, false}, {57, true}, {57, true}},   // F G Am Am
    {{50, true}, {52, true}, {53, false}, {55, false}},   // Dm Em F G
};

bool InScale(int note) {
    static constexpr bool kC[12] = {true,  false, true,  false, true,  true,
                                    false, true,  false, true,  false, true};
    return kC[((note % 12) + 12) % 12];
}

double Uniform(Noise& noise) {
    return 0.5 * (noise.next() + 1.0);
}

struct Note {
    int step;  // of the bar's melody steps
    int length;
    int pitch;
};

// A progression's melody, the same every time it returns: mostly chord tones near the last
// note, now and then the scale note next to one, with a few rests.
std::vector<std::vector<Note>> Melody(const Progression& progression, int steps,
                                      std::uint32_t seed) {
    Noise noise(seed);
    std::vector<std::vector<Note>> bars(4);
    int last = ChordTone(progression[0], 3);
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < steps;) {
            const int length = Uniform(noise) < 0.3 && step + 2 <= steps ? 2 : 1;
            if (Uniform(noise) < 0.2 && step > 0) {  // a rest, never on the downbeat
                step += length;
                continue;
            }
            int best = last;
            double bestScore = 1e9;
            for (int k = 0; k < 7; ++k) {
                const int tone = ChordTone(progression[bar], k) + 12;
                if (tone < 64 || tone > 84) continue;
                const double score = std::abs(tone - last) + 4.0 * Uniform(noise);
                if (score < bestScore) {
                    bestScore = score;
                    best = tone;
                }
            }
            if (step % 2 == 1 && Uniform(noise) < 0.35) {
                const int passing = best + (Uniform(noise) < 0.5 ? 1 : -1);
                best = InScale(passing) ? passing : best + (best > last ? -2 : 2);
            }
            bars[bar].push_back({step, length, best});
            last = best;
            step += length;
        }
    }
    return bars;
}

void Pad(LoopBuffer& out, double start, double seconds, double f, float gain) {
    // A hair of detune between the ears gives the pad some width.
    for (int side = 0; side < 2; ++side) {
        const double fs = f * (side == 0 ? 0.999 : 1.001);
        out.add(start, seconds + 0.6, side == 0 ? gain : 0.0f, side == 0 ? 0.0f : gain,
                [fs, seconds](double t) {
                    const double env = std::min(1.0, t / 0.15) *
                                       (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.12));
                    return static_cast<float>(env * padWave(fs * t));
                });
    }
}

void Bass(LoopBuffer& out, double start, double seconds, double f, float gain) {
    out.add(start, seconds, gain, gain, [f, seconds](double t) {
        const double env = attackDecay(t, 0.005, 0.25) * std::min(1.0, (seconds - t) / 0.02);
        return static_cast<float>(env *
                                  (fastSin(kTwoPi * f * t) + 0.35 * fastSin(2 * kTwoPi * f * t)));
    });
}

void Lead(LoopBuffer& out, double start, double seconds, double f, float gain, bool bright) {
    out.add(start, seconds + 0.2, gain * 0.9f, gain, [f, seconds, bright](double t) {
        const double env = std::min(1.0, t / 0.015) * (0.7 + 0.3 * std::exp(-t / 0.1)) *
                           (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.04));
        const double vibrato = 1.0 + 0.004 * fastSin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.3);
        const double cycles = f * vibrato * t;
        return static_cast<float>(env * (bright ? brightWave(cycles) : padWave(cycles)));
    });
}

void Pluck(LoopBuffer& out, double start, double f, float gainLeft, float gainRight) {
    out.add(start, 0.18, gainLeft, gainRight, [f](double t) {
        return static_cast<float>(attackDecay(t, 0.002, 0.05) * std::min(1.0, (0.18 - t) / 0.01) *
                                  brightWave(f * t));
    });
}

void Kick(LoopBuffer& out, double start, float gain) {
    out.add(start, 0.3, gain, gain, [](double t) {
        const double phase = kTwoPi * (45.0 * t + 75.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
        return static_cast<float>(fastSin(phase) * attackDecay(t, 0.002, 0.1) *
                                  std::min(1.0, (0.3 - t) / 0.02));
    });
}

void Snare(LoopBuffer& out, double start, float gain, Noise& noise) {
    out.add(start, 0.2, gain, gain, [&noise](double t) {
        return static_cast<float>(
            (0.8 * noise.next() * attackDecay(t, 0.001, 0.05) +
             0.5 * fastSin(kTwoPi * 185.0 * t) * attackDecay(t, 0.001, 0.04)) *
            std::min(1.0, (0.2 - t) / 0.01));
    });
}

void Hat(LoopBuffer& out, double start, float gain, Noise& noise) {
    float low = 0.0f;
    out.add(start, 0.06, gain, gain, [&noise, low](double t) mutable {
        const float white = noise.next();
        low += 0.5f * (white - low);
        return static_cast<float>((white - low) * attackDecay(t, 0.001, 0.015) *
                                  std::min(1.0, (0.06 - t) / 0.005));
    });
}

int Bars(const Piece& piece) {
    return static_cast<int>(piece.sections.size()) * 4;
}

double BarSeconds(const Piece& piece) {
    return 4 * 60.0 / piece.bpm;
}

void Band(LoopBuffer& out, const Piece& piece, const Section& section, double at,
          const std::vector<std::vector<Note>>& melody, Noise& noise) {
    const double beat = 60.0 / piece.bpm;
    const double bar = 4 * beat;
    const double step = bar / piece.melodySteps;
    for (int b = 0; b < 4; ++b) {
        const Chord& chord = piece.progressions[section.progression][b];
        const double start = at + b * bar;
        for (int k = 0; k < 3; ++k)
            Pad(out, start, bar, midiHz(ChordTone(chord, k)), piece.race ? 0.07f : 0.1f);

        static constexpr int kBassPattern[4] = {0, 0, 12, 7};  // root, root, octave, fifth
        const int eighths = piece.race && section.intensity > 0 ? 2 : 1;
        for (int q = 0; q < 4 * eighths; ++q) {
            const int note = chord.root - 24 + kBassPattern[(q / eighths) % 4];
            Bass(out, start + q * beat / eighths, beat / eighths * 0.9, midiHz(note), 0.32f);
        }

        const bool lead = section.intensity >= (piece.race ? 2 : 1);
        for (const Note& note : melody[static_cast<std::size_t>(b)]) {
            if (lead)
                Lead(out, start + note.step * step, note.length * step * 0.95, midiHz(note.pitch),
                     0.16f, piece.race);
        }
        if (piece.race && section.intensity >= 1) {
            for (int s = 0; s < 16; ++s) {
                const int tone = ChordTone(chord, (s % 4 == 3) ? 1 : s % 4) + 12;
                const float pan = (s % 2 == 0) ? 0.07f : 0.04f;
                Pluck(out, start + s * beat / 4, midiHz(tone), pan, 0.11f - pan);
            }
        }

        for (int q = 0; q < 4; ++q) {
            const double on = start + q * beat;
            const bool kick = piece.race ? section.intensity >= 1 : section.intensity >= 2;
            if (kick && (piece.race || q % 2 == 0)) Kick(out, on, 0.45f);
            if (piece.race && section.intensity >= 2 && q % 2 == 1) Snare(out, on, 0.2f, noise);
            Hat(out, on + beat / 2, 0.06f, noise);
            if (piece.race) Hat(out, on, 0.03f, noise);
        }
    }
}

std::vector<float> Compose(const Piece& piece) {
    const double bar = BarSeconds(piece);
    LoopBuffer out(framesFor(Bars(piece) * bar));
    std::vector<std::vector<std::vector<Note>>> melodies;
    for (int p = 0; p < 4; ++p)
        melodies.push_back(Melody(piece.progressions[p], piece.melodySteps,
                                  static_cast<std::uint32_t>(101 + 17 * p + (piece.race ? 7 : 0))));
    Noise noise(59);
    double at = 0.0;
    for (const Section& section : piece.sections) {
        Band(out, piece, section, at, melodies[static_cast<std::size_t>(section.progression)],
             noise);
        at += 4 * bar;
    }
    normalize(out.samples, 0.45f);  // room above it for the race's sounds
    return std::move(out.samples);
}

ClipPtr Make(const char* name, const Piece& piece) {
    const std::size_t frames = framesFor(Bars(piece) * BarSeconds(piece));
    // Kept in 16 bits: two pieces as floats would hold 47 MB for as long as the game runs.
    return engine::AudioClip::deferred(
        name, kSampleRate, 2, frames, [&piece] { return Compose(piece); },
        engine::SampleFormat::Int16);
}

const Piece kMenuPiece{
    96.0, 4, kMenuProgressions, {{0, 0}, {0, 1}, {1, 1}, {2, 2}, {0, 2}, {1, 1}, {3, 0}}, false};
const Piece kRacePiece{
    150.0,
    8,
    kRaceProgressions,
    {{0, 0}, {0, 1}, {1, 2}, {0, 2}, {2, 1}, {3, 2}, {0, 2}, {1, 2}, {2, 1}, {3, 0}},
    true};

}  // namespace

namespace ProceduralMusic {

ClipPtr menuPiece() {
    static const ClipPtr clip = Make("music", kMenuPiece);
    return clip;
}

ClipPtr racePiece() {
    static const ClipPtr clip = Make("race_music", kRacePiece);
    return clip;
}

}  // namespace ProceduralMusic
