// AudioListener: registers itself with the audio service while enabled.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::onEnable() {
    system_ = &world().ensureService<AudioSystem>();
    system_->addListener(*this);
}

void AudioListener::onDisable() {
    if (system_) system_->removeListener(*this);
}

}  // namespace engine
