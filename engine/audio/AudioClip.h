// AudioClip: an immutable sound, float samples in [-1, 1] (mono, or stereo interleaved left,
// right) at its own sample rate; the mixer resamples it. Clips are shared between sources and
// the mixer's voices through ClipPtr, so a clip outlives every voice still playing it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // channels is 1 or 2; samples holds frames × channels values. Throws std::invalid_argument
    // for any other channel count, a sample rate outside 8000..192000, or a ragged buffer.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static ClipPtr make(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip whose samples are made by `synthesise` the first time anything reads them, from
    // any thread: a headless run, which only counts where each voice is, never pays for it.
    // `synthesise` must return frames × channels values.
    static ClipPtr deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                            std::function<std::vector<float>()> synthesise);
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
    const std::vector<float>& samples() const;
    // Sample of a channel at a frame; a mono clip answers the same for both channels.
    float sample(std::size_t frame, int channel) const {
        return samples()[frame * channels_ + (channels_ == 2 ? channel : 0)];
    }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> synthesise_;  // set for a deferred clip
    mutable std::once_flag synthesised_;
};

}  // namespace engine
