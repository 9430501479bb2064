// SilentAudioBackend: the headless stand-in for a sound device.
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {

void SilentAudioBackend::frameElapsed(float seconds) {
    if (!(seconds > 0.0f)) return;
    pendingFrames_ += static_cast<double>(seconds) * mixer_.sampleRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.advance(static_cast<int>(whole));
}

}  // namespace engine
