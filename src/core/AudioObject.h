// AudioObject: one pooled sound emitter of the audio manager. While in use it counts its time
// down and frees itself when the time is up.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class AudioObject : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> mAudioSource;
    bool mIsInUse = false;      // lent out or playing
    float mCurrentTime = 0.0f;  // seconds left before the emitter stops by itself

  protected:
    void update() override;
};
