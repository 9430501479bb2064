// SdlAudioBackend: the mixer on the SDL sound device. SDL calls back from its audio thread for
// each block of output; the callback only calls Mixer::mix, which holds the mixer's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer;

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the default output device at the mixer's rate in stereo float (SDL converts when the
    // device wants another format). Logs the reason and returns nullptr when it cannot.
    static std::unique_ptr<SdlAudioBackend> open(Mixer& mixer);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool hasDevice() const override { return true; }
    void frameElapsed(float) override {}

  private:
    SdlAudioBackend(Mixer& mixer) : mixer_(mixer) {}
    static void callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace engine
