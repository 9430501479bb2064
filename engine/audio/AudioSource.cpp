// AudioSource: play, pause and stop on the mixer, and the spatial gains.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The setters pass the current value as fallback, so a NaN or infinite setting leaves the old one
// in place.
float finiteClamp(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

void AudioSource::setClip(ClipPtr clip) {
    // Stopping first releases the voice that plays the old clip and clears the paused and start
    // positions, which belong to that clip.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("cannot play a disabled audio source on " + name());
        return;
    }
    if (!clip_) {
        Log::warning("audio source on " + name() + " has no clip to play");
        return;
    }
    releaseVoice();
    paused_ = false;
    startVoice(startAt_);
    // The start time serves one play() only; the next begins at 0 unless setTime() is called
    // again.
    startAt_ = 0.0;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    // Must be read before releaseVoice(), which forgets the voice id.
    pausedAt_ = system_->mixer().state(voice_).seconds;
    releaseVoice();
    paused_ = true;
}

void AudioSource::resume() {
    if (!paused_) return;
    paused_ = false;
    if (isActiveAndEnabled() && clip_) startVoice(pausedAt_);
}

void AudioSource::stop() {
    releaseVoice();
    paused_ = false;
    startAt_ = 0.0;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its id when a clip runs out by itself, so a nonzero id is not enough and the
    // mixer is asked.
    return voice_ != 0 && system_ && system_->mixer().state(voice_).playing;
}

float AudioSource::time() const {
    if (paused_) return static_cast<float>(pausedAt_);
    if (voice_ != 0 && system_) {
        VoiceState state = system_->mixer().state(voice_);
        if (state.playing) return static_cast<float>(state.seconds);
    }
    return 0.0f;
}

void AudioSource::setTime(float seconds) {
    // Negative and non-finite times become 0. The result goes to the one position that counts now:
    // the playing voice, the paused place or the next start.
    const double at = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    if (isPlaying())
        system_->mixer().seek(voice_, at);
    else if (paused_)
        pausedAt_ = at;
    else
        startAt_ = at;
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    refreshVoice();
}

void AudioSource::setVolume(float volume) {
    volume_ = finiteClamp(volume, 0.0f, 1.0f, volume_);
    refreshVoice();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = finiteClamp(pitch, 0.0f, Mixer::kMaxPitch, pitch_);
    refreshVoice();
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = finiteClamp(blend, 0.0f, 1.0f, spatialBlend_);
    refreshVoice();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    minDistance_ = finiteClamp(minDistance, 0.01f, 1e6f, minDistance_);
    // Uses the minimum just set, so setDistances(10, 5) makes both 10. voiceParams() relies on
    // this order for std::clamp, and on the 0.01 floor to keep its divisor above zero.
    maxDistance_ = std::max(minDistance_, finiteClamp(maxDistance, 0.01f, 1e6f, maxDistance_));
    refreshVoice();
}

VoiceParams AudioSource::voiceParams(const AudioListener* listener) const {
    float left = 1.0f, right = 1.0f;
    if (listener && spatialBlend_ > 0.0f) {
        const Transform& ear = listener->transform();
        const Vec3 offset = transform().position() - ear.position();
        const float distance = offset.length();
        // With distances 1 and 500, a source 4 away gets 0.25, and one 1000 away stays at 1/500.
        const float attenuation = minDistance_ / std::clamp(distance, minDistance_, maxDistance_);
        // Balance panning: a sound straight ahead is at full level in both ears.
        const float pan = distance > 1e-4f
                              ? std::clamp(Vec3::dot(offset / distance, ear.right()), -1.0f, 1.0f)
                              : 0.0f;
        // Panning only lowers the far ear. With attenuation 0.25 and pan 0.5 the gains are 0.125
        // left and 0.25 right; a blend of 0.5 then moves each halfway from 1, to 0.5625 and 0.625.
        const float spatialLeft = attenuation * std::min(1.0f, 1.0f - pan);
        const float spatialRight = attenuation * std::min(1.0f, 1.0f + pan);
        left += (spatialLeft - 1.0f) * spatialBlend_;
        right += (spatialRight - 1.0f) * spatialBlend_;
    }
    return {left * volume_, right * volume_, pitch_, loop_};
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    // Stopping needs system_ to reach the mixer, so it comes before unregistering and clearing the
    // pointer.
    stop();
    if (system_) system_->removeSource(*this);
    system_ = nullptr;
}

AudioSystem* AudioSource::system() {
    // The source registers on its first voice, not on creation, and stays registered until it is
    // destroyed. The service clears system_ if it goes first.
    if (!system_) {
        system_ = &world().ensureService<AudioSystem>();
        system_->addSource(*this);
    }
    return system_;
}

void AudioSource::startVoice(double seconds) {
    AudioSystem* audio = system();
    const AudioListener* ear = audio->listener();
    voice_ = audio->mixer().play(clip_, voiceParams(ear), seconds);
}

void AudioSource::refreshVoice() {
    if (voice_ != 0 && system_)
        system_->mixer().setParams(voice_, voiceParams(system_->listener()));
}

void AudioSource::releaseVoice() {
    if (voice_ != 0 && system_) system_->mixer().stop(voice_);
    // Cleared even when the service is gone, so an old id is not used on another mixer.
    voice_ = 0;
}

}  // namespace engine
