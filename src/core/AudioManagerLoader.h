// AudioManagerLoader: creates the audio manager from its template once per run; a loader that
// meets a live manager removes its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class AudioManagerLoader : public engine::Component {
  public:
    engine::Prefab mAudioManager;  // the template that carries the audio manager

  protected:
    void awake() override;
};
