// The software mixer: voice bookkeeping, per-voice resampling and the soft limiter.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace engine {

namespace {

// Gains and pitch pass through here because a NaN or an infinity would otherwise reach the voice's
// position and the summed output.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Shared by the const and non-const lookups; the voice type is deduced, never named here.
template <class Voices>
auto findActive(Voices& voices, VoiceId id) -> decltype(&voices[0]) {
    // Slots never used hold id 0, so 0 is turned away before the search.
    if (id == 0) return nullptr;
    for (auto& v : voices) {
        // A stopped or finished voice keeps its id until its slot is reused, so a match still has
        // to be active. Ids are not handed out twice, so an old id cannot reach the slot's next
        // sound.
        if (v.id == id) return v.active ? &v : nullptr;
    }
    return nullptr;
}

}  // namespace

Mixer::Mixer(int sampleRate, int voiceCount) : sampleRate_(sampleRate) {
    if (sampleRate < 8000 || voiceCount < 1)
        throw std::invalid_argument("mixer needs a sample rate of 8000 or more and a voice");
    // The pool is sized once and never grows; play() reuses slots instead.
    voices_.resize(static_cast<std::size_t>(voiceCount));
}

VoiceId Mixer::play(ClipPtr clip, const VoiceParams& params, double startSeconds) {
    // Refusing empty clips here lets the code below rely on at least one frame, both for indexing
    // and for the fmod by clip length.
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    Voice& v = freeSlot();
    v.clip = std::move(clip);
    v.id = nextId_++;
    v.active = true;
    // The clip must be set before this, as apply() reads its sample rate, and place() must come
    // after, as it reads the loop flag.
    apply(v, params);
    // Starts at the target gains, so the sound does not glide from those of the slot's previous
    // voice.
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
    // A one-shot started at or past its end becomes inactive here; its id is still returned but
    // reads as not playing.
    place(v, startSeconds);
    return v.id;
}

void Mixer::setParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) apply(*v, params);
}

void Mixer::setParams(std::span<const std::pair<VoiceId, VoiceParams>> updates) {
    // One lock for the whole batch puts all the changes into the same mixed block.
    std::lock_guard lock(mutex_);
    for (const auto& [id, params] : updates) {
        if (Voice* v = find(id)) apply(*v, params);
    }
}

void Mixer::seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) place(*v, seconds);
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->active = false;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        v.active = false;
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return {};
    // Position counts clip frames, so the clip's own rate converts it: frame 22050 of a 44100 Hz
    // clip is 0.5 s.
    return {true, v->position / v->clip->sampleRate()};
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add into the buffer, so it must start at zero, also when none is active.
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active) mixVoice(v, out, frames);
    }
    // The limiter bends the finished sum, not single voices. Both channels count, hence 2 *
    // frames.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = softLimit(out[i]);
}

void Mixer::advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active) advanceVoice(v, frames);
    }
}

float Mixer::softLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
    const float room = kLimiterCeiling - kLimiterKnee;
    // An input of 1.0 gives 0.8 + 0.17 * tanh(0.2 / 0.17), about 0.94; copysign makes -1.0 give
    // -0.94.
    return std::copysign(kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room), x);
}

Mixer::Voice* Mixer::find(VoiceId id) {
    return findActive(voices_, id);
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return findActive(voices_, id);
}

Mixer::Voice& Mixer::freeSlot() {
    Voice* best = nullptr;
    for (Voice& v : voices_) {
        if (!v.active) return v;
        const float loudness = std::max(v.targetLeft, v.targetRight);
        if (!best) {
            best = &v;
            continue;
        }
        const float bestLoudness = std::max(best->targetLeft, best->targetRight);
        // Ids count up, so the smaller one started earlier.
        if (loudness < bestLoudness || (loudness == bestLoudness && v.id < best->id)) best = &v;
    }
    return *best;
}

void Mixer::apply(Voice& v, const VoiceParams& params) const {
    v.targetLeft = std::max(0.0f, finiteOr(params.gainLeft, 0.0f));
    v.targetRight = std::max(0.0f, finiteOr(params.gainRight, 0.0f));
    const float pitch = std::clamp(finiteOr(params.pitch, 1.0f), 0.0f, kMaxPitch);
    // A 44100 Hz clip at pitch 1 in a 48000 Hz mixer steps 0.91875 clip frames per output frame;
    // pitch 0 holds it in place.
    v.step = static_cast<double>(pitch) * v.clip->sampleRate() / sampleRate_;
    v.loop = params.loop;
}

void Mixer::place(Voice& v, double seconds) const {
    const double frames = static_cast<double>(v.clip->frames());
    double position = std::isfinite(seconds) ? seconds * v.clip->sampleRate() : 0.0;
    if (position < 0.0) position = 0.0;
    // Seeking to 2.5 s in a looping 1 s clip lands at 0.5 s; a one-shot is held at its end and
    // deactivated below.
    if (position >= frames) position = v.loop ? std::fmod(position, frames) : frames;
    v.position = position;
    if (!v.loop && position >= frames) v.active = false;
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const bool stereo = clip.channels() == 2;
    if (clip.format() == SampleFormat::Int16) {
        const std::int16_t* s = clip.int16Samples().data();
        // Channel count and sample format are settled once per block, keeping those branches out
        // of the sample loop.
        stereo ? mixSamples<2>(v, s, out, frames) : mixSamples<1>(v, s, out, frames);
    } else {
        const float* s = clip.floatSamples().data();
        stereo ? mixSamples<2>(v, s, out, frames) : mixSamples<1>(v, s, out, frames);
    }
}

template <int Channels, class Sample>
void Mixer::mixSamples(Voice& v, const Sample* s, float* out, int frames) {
    // A 16-bit clip is interpolated in its own steps and scaled to full scale with the gains,
    // one multiply fewer per sample than turning each sample to float first.
    constexpr float kScale = std::is_same_v<Sample, float> ? 1.0f : 1.0f / AudioClip::kInt16Scale;
    auto at = [s](std::size_t i) { return static_cast<float>(s[i]); };
    const std::size_t count = v.clip->frames();
    const double end = static_cast<double>(count);
    float gl = v.gainLeft * kScale, gr = v.gainRight * kScale;
    // Spreads the gain change evenly over the block: from 0 to 1 in 480 frames adds 1/480 each
    // frame. The exact targets are stored after the loop, so rounding does not build up.
    const float dl = (v.targetLeft * kScale - gl) / frames,
                dr = (v.targetRight * kScale - gr) / frames;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        // An active voice's position stays within [0, end), so truncation rounds down and i0 is a
        // valid frame.
        const auto i0 = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        // Past the last frame a looping clip continues from its first, a one-shot into silence.
        const bool wraps = i0 + 1 >= count;
        const std::size_t i1 = wraps ? 0 : i0 + 1;
        // Zeroing the next sample fades a one-shot's last frame out: a last value of 0.5 read at
        // frac 0.5 gives 0.25.
        const float keep = wraps && !v.loop ? 0.0f : 1.0f;
        const float l0 = at(i0 * Channels), l1 = at(i1 * Channels) * keep;
        const float left = l0 + (l1 - l0) * frac;
        float right = left;
        if constexpr (Channels == 2) {
            const float r0 = at(i0 * 2 + 1), r1 = at(i1 * 2 + 1) * keep;
            right = r0 + (r1 - r0) * frac;
        }
        out[2 * i] += left * gl;
        out[2 * i + 1] += right * gr;
        gl += dl;
        gr += dr;
        pos += v.step;
        if (pos >= end) {
            if (!v.loop) {
                v.active = false;
                break;
            }
            // One step can exceed a very short clip, so a single subtraction might not be enough:
            // position 25 in 10 frames becomes 5.
            pos = std::fmod(pos, end);
        }
    }
    v.position = pos;
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
}

void Mixer::advanceVoice(Voice& v, int frames) {
    const double end = static_cast<double>(v.clip->frames());
    v.position += v.step * frames;
    // mix() ends a block with its glide complete, so the gains go straight to their targets here.
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
    if (v.position >= end) {
        if (v.loop)
            v.position = std::fmod(v.position, end);
        else
            v.active = false;
    }
}

}  // namespace engine
