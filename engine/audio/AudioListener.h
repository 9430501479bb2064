// AudioListener: the ears of the scene, usually on the main camera. Spatial sources are
// attenuated by their distance to it and panned by where they lie along its right axis.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
