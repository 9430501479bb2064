// The music volume: the audio manager's music source when there is one, and remembered.
#include "services/MusicVolume.h"

#include <atomic>

#include "core/AudioManager.h"

namespace {
std::atomic<float> gMusicVolume{1.0f};
}

void SetMusicVolume(float volume) {
    gMusicVolume = volume;
    if (AudioManager::mInstance) AudioManager::mInstance->SetBGMVolume(volume);
}

float GetMusicVolume() {
    return gMusicVolume;
}
