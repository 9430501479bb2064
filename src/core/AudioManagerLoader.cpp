// The copy keeps itself alive; the loader itself goes with the loading scene.
#include "core/AudioManagerLoader.h"

#include "core/AudioManager.h"
#include "engine/core/World.h"

void AudioManagerLoader::awake() {
    if (AudioManager::mInstance) {
        world().destroy(&gameObject());
        return;
    }
    mAudioManager.instantiate();
}
