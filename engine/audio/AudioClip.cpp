// AudioClip construction and the WAV reader.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Reads WAV data into sound clips and holds each clip's samples in one storage format, either
// float or 16-bit. Loading fetches the asset's bytes, walks the file's chunks, checks the format
// and converts every sample to a float before building the clip. Unreadable files are logged and
// give a null clip, while a bad shape passed to the constructor throws. A deferred clip starts
// without samples and synthesises them once, when they are first asked for. The byte reader does
// no bounds check, so its callers must make sure that the bytes exist.
std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

ClipPtr fail(const std::string& sourceName, const std::string& reason) {
    Log::error("cannot read sound " + sourceName + ": " + reason);
    return nullptr;
}

// Integer samples are divided by their half range, giving -1 up to just under 1. Float samples may
// hold anything, so non-finite ones become silence and the rest are clamped.
float decodeSample(const std::string& bytes, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t raw = readLe(bytes, at, 4);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        if (!std::isfinite(f)) return 0.0f;
        return f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1.0, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<unsigned char>(bytes[at]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(readLe(bytes, at, 2)) / 32768.0f;
        case 24: {
            // Moves the 24-bit sign into bit 31, then shifts back so that it fills the top byte:
            // 0xFFFFFF becomes 0xFFFFFF00, then -1.
            std::int32_t v = static_cast<std::int32_t>(readLe(bytes, at, 3) << 8) >> 8;
            return v / 8388608.0f;
        }
        default:
            // Only 32-bit samples get here, because decodeWav rejects every other width before
            // decoding.
            return static_cast<std::int32_t>(readLe(bytes, at, 4)) / 2147483648.0f;
    }
}

void checkShape(const std::string& name, int sampleRate, int channels, std::size_t values) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("clip " + name + ": channels must be 1 or 2");
    if (sampleRate < 8000 || sampleRate > 192000)
        throw std::invalid_argument("clip " + name + ": sample rate out of range");
    // Five values in two channels would leave half a frame and are refused; zero values pass,
    // which deferred() relies on.
    if (values % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("clip " + name + ": samples are not whole frames");
}

// The finite check comes first because clamp lets a NaN through and lrint has no meaningful result
// for it.
std::int16_t toInt16(float s) {
    if (!std::isfinite(s)) return 0;
    return static_cast<std::int16_t>(
        std::lrint(std::clamp(s, -1.0f, 1.0f) * AudioClip::kInt16Scale));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples,
                     SampleFormat format)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      format_(format) {
    // Must precede the division below, which would otherwise divide by zero for a clip with no
    // channels.
    checkShape(name_, sampleRate_, channels_, samples.size());
    frames_ = samples.size() / static_cast<std::size_t>(channels_);
    keep(std::move(samples));
}

ClipPtr AudioClip::make(std::string name, int sampleRate, int channels, std::vector<float> samples,
                        SampleFormat format) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels,
                                             std::move(samples), format);
}

// The clip is created non-const so that its frame count and synthesiser can be filled in before it
// is handed out as const. The count is known at once, though no sample exists yet.
ClipPtr AudioClip::deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                            std::function<std::vector<float>()> synthesise, SampleFormat format) {
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels,
                                            std::vector<float>{}, format);
    clip->frames_ = frames;
    clip->synthesise_ = std::move(synthesise);
    return clip;
}

// Fills only the vector of the clip's own format; the accessor for the other format returns an
// empty span.
void AudioClip::keep(std::vector<float> samples) const {
    if (format_ == SampleFormat::Float32) {
        float_ = std::move(samples);
        return;
    }
    int16_.resize(samples.size());
    std::transform(samples.begin(), samples.end(), int16_.begin(), toInt16);
}

// Clips built from samples have no synthesiser and return at once. For the others, threads
// arriving together wait until the first has stored the samples; if the synthesiser throws, the
// next call tries again.
void AudioClip::prepare() const {
    if (!synthesise_) return;
    std::call_once(synthesised_, [this] {
        std::vector<float> made = synthesise_();
        // A synthesiser that breaks its promise yields silence rather than a short read.
        if (made.size() != frames_ * channels_) made.assign(frames_ * channels_, 0.0f);
        keep(std::move(made));
    });
}

std::span<const float> AudioClip::floatSamples() const {
    prepare();
    return float_;
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    prepare();
    return int16_;
}

// Computed from the frame count, so it does not trigger synthesis: 1000 stereo frames take 4000
// bytes as 16-bit and 8000 as float.
std::size_t AudioClip::sampleBytes() const {
    const std::size_t size = format_ == SampleFormat::Int16 ? sizeof(std::int16_t) : sizeof(float);
    return frames_ * static_cast<std::size_t>(channels_) * size;
}

ClipPtr AudioClip::loadWav(const std::string& relativePath) {
    std::string error;
    auto bytes = FileIO::readAsset(relativePath, &error);
    if (!bytes) return fail(relativePath, error);
    return decodeWav(*bytes, relativePath);
}

ClipPtr AudioClip::decodeWav(const std::string& bytes, const std::string& sourceName) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return fail(sourceName, "not a RIFF/WAVE file");

    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t dataAt = 0, dataSize = 0;
    // Each chunk is a 4-byte id, a 4-byte size and a body; the loop ends when no whole chunk
    // header is left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = readLe(bytes, at + 4, 4);
        std::size_t body = at + 8;
        if (size > bytes.size() - body) size = bytes.size() - body;  // a truncated last chunk
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(readLe(bytes, body, 2));
            channels = static_cast<int>(readLe(bytes, body + 2, 2));
            rate = readLe(bytes, body + 4, 4);
            bits = static_cast<int>(readLe(bytes, body + 14, 2));
            // The subformat code occupies bytes 24 and 25 of the body, hence the minimum size of
            // 26.
            if (format == 0xFFFE && size >= 26)  // WAVE_FORMAT_EXTENSIBLE: the subformat's code
                format = static_cast<int>(readLe(bytes, body + 24, 2));
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // Chunks are padded to an even length, so a 5-byte body advances by 6; without this the
        // next id would be read one byte early.
        at = body + size + (size & 1);
    }
    if (channels == 0) return fail(sourceName, "no format chunk");
    // Zero can mean "not found" because a chunk body never starts before byte 20.
    if (dataAt == 0) return fail(sourceName, "no data chunk");
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32))
        return fail(sourceName, "unsupported sample format " + std::to_string(format) + "/" +
                                    std::to_string(bits) + " bits");
    if (channels != 1 && channels != 2)
        return fail(sourceName, std::to_string(channels) + " channels (1 or 2 are supported)");
    if (rate < 8000 || rate > 192000)
        return fail(sourceName, "sample rate " + std::to_string(rate) + " out of range");

    const std::size_t bytesPerSample = bits / 8;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo hold two 4-byte frames, so count is 4
    // and the last 2 bytes are ignored.
    const std::size_t count = dataSize / (bytesPerSample * channels) * channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = decodeSample(bytes, dataAt + i * bytesPerSample, bits, isFloat);
    return make(sourceName, static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace engine
