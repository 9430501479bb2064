// SilentAudioBackend: plays nothing, but advances the mixer by the real time of each frame,
// carrying the fraction of an output frame over to the next so no time is lost.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer;

class SilentAudioBackend : public AudioBackend {
  public:
    explicit SilentAudioBackend(Mixer& mixer) : mixer_(mixer) {}

    bool hasDevice() const override { return false; }
    void frameElapsed(float seconds) override;

  private:
    Mixer& mixer_;
    double pendingFrames_ = 0.0;
};

}  // namespace engine
