// AudioBackend: where the mix goes. A sound device pulls it from its own thread; the silent
// backend of headless runs moves the voices on by each frame's time instead, so playback
// positions and "is playing" behave exactly as they would with sound.
#pragma once

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool hasDevice() const = 0;
    // Once a frame, with the real time the frame took.
    virtual void frameElapsed(float seconds) = 0;
};

}  // namespace engine
