// AudioSystem: backend choice, clip names and the per-frame hand-over to the mixer.
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSystem::install(World& world, const AudioSettings& settings) {
    if (AudioSystem* existing = world.service<AudioSystem>()) {
        Log::warning("the audio service is already installed; keeping it");
        return *existing;
    }
    return world.addService<AudioSystem>(settings);
}

AudioSystem& AudioSystem::current() {
    return World::current().ensureService<AudioSystem>();
}

AudioSystem* AudioSystem::currentOrNull() {
    World* world = World::currentOrNull();
    return world ? world->service<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(const AudioSettings& settings)
    : mixer_(settings.sampleRate, settings.voices), clips_(settings.clips) {
    if (!settings.headless) backend_ = SdlAudioBackend::open(mixer_);
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>(mixer_);
    // Clips make their samples when first read; the device reads them on its own thread, which
    // must not stall for that at a sound's first play. A thread of ours makes them all now,
    // beside the rest of start-up (a clip read meanwhile waits for its own making only).
    if (backend_->hasDevice()) {
        clipMaker_ = std::jthread([clips = clips_] {
            for (const auto& entry : clips)
                entry.second->prepare();
        });
    }
}

AudioSystem::~AudioSystem() {
    // Sources outliving the service (a world torn down in an odd order) must not reach back.
    for (AudioSource* s : sources_)
        s->system_ = nullptr;
    for (AudioListener* l : listeners_)
        l->system_ = nullptr;
}

ClipPtr AudioSystem::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioSystem::addClip(std::string name, ClipPtr clip) {
    clips_[std::move(name)] = std::move(clip);
}

AudioListener* AudioSystem::listener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::beginFrame() {
    if (World* world = World::currentOrNull())
        backend_->frameElapsed(world->clock().unscaledDeltaTime());
}

void AudioSystem::render() {
    updates_.clear();
    const AudioListener* ear = listener();
    for (AudioSource* s : sources_) {
        if (s->voice_ != 0) updates_.emplace_back(s->voice_, s->voiceParams(ear));
    }
    if (!updates_.empty()) mixer_.setParams(updates_);
}

void AudioSystem::addSource(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::addListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

}  // namespace engine
