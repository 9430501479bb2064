// AudioSystem: the sound service of a world. It owns the mixer and its backend (the SDL sound
// device, or the silent backend of headless runs), the named clips, the audio sources and the
// active listener. Each frame it advances the silent backend by the frame's real time
// (beginFrame) and hands every playing source's gains and pitch to the mixer (render), so
// changes made anywhere in a frame are heard from the next block of sound.
//
// Playback follows real (unscaled) frame time, as a sound device would: a time scale of 0
// does not stop sounds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineService.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

struct AudioSettings {
    bool headless = true;  // true: no sound device, the silent backend
    int sampleRate = Mixer::kDefaultSampleRate;
    int voices = Mixer::kDefaultVoices;
    // The named clips the service starts with. With a sound device, a thread of the service
    // makes their samples during start-up, so that no first play waits for them.
    std::map<std::string, ClipPtr, std::less<>> clips = {};
};

class AudioSystem : public EngineService {
  public:
    // Adds the service to the world with a sound device unless headless; when the device
    // cannot be opened it logs why and runs silent. Call it before any source is created (a
    // source on a world without the service adds a silent one). A second install keeps the
    // first service and logs a warning.
    static AudioSystem& install(World& world, const AudioSettings& settings);
    // The current world's service, added (silent) if missing.
    static AudioSystem& current();
    static AudioSystem* currentOrNull();

    AudioSystem() : AudioSystem(AudioSettings{}) {}
    explicit AudioSystem(const AudioSettings& settings);
    ~AudioSystem() override;

    Mixer& mixer() { return mixer_; }
    bool hasDevice() const { return backend_->hasDevice(); }

    // The clips it started with and any added since; nullptr for an unknown name.
    ClipPtr clip(std::string_view name) const;
    void addClip(std::string name, ClipPtr clip);

    // The listener enabled last that is still enabled; nullptr when there is none (spatial
    // sources then play as plain two-channel sounds).
    AudioListener* listener() const;

    void beginFrame() override;
    void render() override;

  private:
    friend class AudioSource;
    friend class AudioListener;

    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

    Mixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<std::pair<VoiceId, VoiceParams>> updates_;
    std::jthread clipMaker_;  // with a sound device: makes the clips' samples ahead of play
};

}  // namespace engine
