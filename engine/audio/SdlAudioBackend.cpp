// SdlAudioBackend: opening and closing the SDL audio device and its mixing callback.
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer));
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms at 48 kHz: short enough for hits to feel immediate
    want.callback = &SdlAudioBackend::callback;
    want.userdata = backend.get();
    SDL_AudioSpec got{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (backend->device_ == 0) {
        Log::warning(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::info("sound device open: " + std::to_string(got.freq) + " Hz, " +
              std::to_string(got.samples) + " frames a block");
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, std::uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    backend->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
