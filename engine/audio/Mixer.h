// Mixer: the software mixer behind every audio source. It sums up to voiceCount voices into
// interleaved stereo float output at one sample rate, resampling each voice by linear
// interpolation so its pitch can change while it plays (motor sounds), and bends the sum
// through a soft limiter so loud moments never clip. A 16-bit clip mixes as its float values
// would, within the rounding of 16 bits.
//
// Thread use: every member locks one mutex, so the sound device's callback thread may call
// mix() while the main thread starts, stops and updates voices. Voices hold their clip by
// shared pointer; a finished voice keeps it until its slot is reused by play() on the main
// thread, so clips are never freed on the callback thread.
//
// Voice stealing: when every voice is busy, play() takes the voice with the lowest target gain
// (the louder of its two channel gains); among equally quiet voices, the oldest. The stolen
// voice simply stops (its state reads not playing), and the new sound always starts.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceParams {
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    float pitch = 1.0f;  // playback speed: 2 plays an octave up in half the time
    bool loop = false;
};

struct VoiceState {
    bool playing = false;
    double seconds = 0.0;  // position in the clip
};

class Mixer {
  public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultVoices = 32;
    static constexpr float kMaxPitch = 16.0f;
    // Sums below this magnitude pass unchanged; above it they bend smoothly toward the ceiling,
    // a little under full scale, which no sum reaches: a conversion after the mixer (to 16-bit
    // samples, or the device's own) never clips.
    static constexpr float kLimiterKnee = 0.8f;
    static constexpr float kLimiterCeiling = 0.97f;

    explicit Mixer(int sampleRate = kDefaultSampleRate, int voiceCount = kDefaultVoices);

    // Starts the clip at startSeconds; returns the voice (0 for an empty clip).
    VoiceId play(ClipPtr clip, const VoiceParams& params, double startSeconds = 0.0);
    // Gain changes glide over the next mixed block, so per-frame updates do not crackle.
    void setParams(VoiceId id, const VoiceParams& params);
    void setParams(std::span<const std::pair<VoiceId, VoiceParams>> updates);
    void seek(VoiceId id, double seconds);
    void stop(VoiceId id);
    void stopAll();

    VoiceState state(VoiceId id) const;
    int activeVoices() const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int sampleRate() const { return sampleRate_; }

    // Writes frames of interleaved stereo (left, right) into out and moves the voices on.
    void mix(float* out, int frames);
    // Moves the voices on by frames exactly as mix() would, without making sound (the silent
    // backend of headless runs).
    void advance(int frames);

    static float softLimit(float x);

  private:
    struct Voice {
        ClipPtr clip;
        VoiceId id = 0;
        bool active = false;
        bool loop = false;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float gainLeft = 0.0f, gainRight = 0.0f;
        float targetLeft = 0.0f, targetRight = 0.0f;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    Voice& freeSlot();
    void apply(Voice& v, const VoiceParams& params) const;
    void place(Voice& v, double seconds) const;
    static void mixVoice(Voice& v, float* out, int frames);
    template <int Channels, class Sample>
    static void mixSamples(Voice& v, const Sample* s, float* out, int frames);
    static void advanceVoice(Voice& v, int frames);

    mutable std::mutex mutex_;
    int sampleRate_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
