// The emitter's countdown; a freed emitter stays where it is and stays active.
#include "core/AudioObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

void AudioObject::update() {
    if (!mIsInUse) return;
    mCurrentTime -= engine::Time::deltaTime();
    if (mCurrentTime <= 0.0f) {
        mIsInUse = false;
        if (mAudioSource) mAudioSource->stop();
    }
}
