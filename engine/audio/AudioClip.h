// AudioClip: an immutable sound, samples in [-1, 1] (mono, or stereo interleaved left, right)
// at its own sample rate, kept as floats or as 16-bit values; the mixer resamples it. Clips are
// shared between sources and the mixer's voices through ClipPtr, so a clip outlives every voice
// still playing it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

// How a clip keeps its samples. A minute of stereo music is 21 MB as floats; 16-bit halves it,
// and its rounding (below -96 dB of full scale) is far under anything heard over the game.
enum class SampleFormat { Float32, Int16 };

class AudioClip {
  public:
    // A 16-bit step: full scale is ±kInt16Scale, so 0 and ±1 are exact.
    static constexpr float kInt16Scale = 32767.0f;

    // channels is 1 or 2; samples holds frames × channels values, kept in the given format
    // (16-bit clamps them to [-1, 1]). Throws std::invalid_argument for any other channel
    // count, a sample rate outside 8000..192000, or a ragged buffer.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples,
              SampleFormat format = SampleFormat::Float32);

    static ClipPtr make(std::string name, int sampleRate, int channels, std::vector<float> samples,
                        SampleFormat format = SampleFormat::Float32);
    // A clip whose samples are made by `synthesise` the first time anything reads them, from
    // any thread: a headless run, which only counts where each voice is, never pays for it.
    // `synthesise` must return frames × channels values.
    static ClipPtr deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                            std::function<std::vector<float>()> synthesise,
                            SampleFormat format = SampleFormat::Float32);
    // A RIFF/WAVE file under the asset folder (8-, 16-, 24- or 32-bit PCM, or 32-bit float;
    // mono or stereo). Logs the reason and returns nullptr when the file is missing or not
    // such a file.
    static ClipPtr loadWav(const std::string& relativePath);
    // The same, from the file's bytes; sourceName names it in log lines.
    static ClipPtr decodeWav(const std::string& bytes, const std::string& sourceName);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    SampleFormat format() const { return format_; }
    // The samples as kept, frames × channels values: the span of the clip's format holds them,
    // the other is empty. Reading either makes a deferred clip's samples.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> int16Samples() const;
    // What the samples take in memory (frames × channels × the format's size).
    std::size_t sampleBytes() const;
    // Makes a deferred clip's samples now rather than at their first read.
    void prepare() const;

    static float toFloat(std::int16_t s) { return static_cast<float>(s) * (1.0f / kInt16Scale); }
    // Sample of a channel at a frame; a mono clip answers the same for both channels.
    float sample(std::size_t frame, int channel) const {
        const std::size_t i = frame * channels_ + (channels_ == 2 ? channel : 0);
        prepare();
        return format_ == SampleFormat::Int16 ? toFloat(int16_[i]) : float_[i];
    }

  private:
    void keep(std::vector<float> samples) const;

    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    SampleFormat format_;
    mutable std::vector<float> float_;
    mutable std::vector<std::int16_t> int16_;
    std::function<std::vector<float>()> synthesise_;  // set for a deferred clip
    mutable std::once_flag synthesised_;
};

}  // namespace engine
