// The music volume, remembered until the audio manager's music source takes it over.
#include "services/MusicVolume.h"

#include <atomic>

namespace {
std::atomic<float> gMusicVolume{1.0f};
}

void SetMusicVolume(float volume) {
    gMusicVolume = volume;
}

float GetMusicVolume() {
    return gMusicVolume;
}
