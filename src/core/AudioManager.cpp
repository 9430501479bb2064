// Music switches, one-shot sounds and lent emitters over a pool that only grows.
#include "core/AudioManager.h"

#include <algorithm>

#include "core/AudioObject.h"
#include "core/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// Plays one-shot sounds and lends emitters from one shared pool, and runs the music on a single
// separate source. One-shots and loans both take their emitter through TakeFreeAudio, which marks
// it in use so that nobody else gets it. The music's volume is the product of its set level, the
// fade and the duck level; update() moves the last two each frame, and ApplyBGMVolume hands the
// product to the source.
AudioManager* AudioManager::mInstance = nullptr;

AudioManager::AudioManager() {
    mInstance = this;
}

AudioManager::~AudioManager() {
    // With two managers alive the later one holds mInstance, and destroying the earlier must not
    // clear it.
    if (mInstance == this) mInstance = nullptr;
}

void AudioManager::awake() {
    world().markSurviveSceneLoad(gameObject());
}

void AudioManager::UpdateAudioSetting() {
    // Without a DataManager the switches keep their present values, which are still applied to the
    // music.
    if (DataManager* data = DataManager::mInstance) {
        mIsBGMOn = data->GetAccountBool("Account.BGMOn");
        mIsAudioOn = data->GetAccountBool("Account.AudioOn");
    }
    SetBGMOn(mIsBGMOn);
}

// Pausing keeps the place, so the music comes back where it stopped.
void AudioManager::SetBGMOn(bool is_on) {
    mIsBGMOn = is_on;
    if (!mBGMAudio) return;
    if (is_on)
        mBGMAudio->resume();
    else
        mBGMAudio->pause();
}

// Sounds already playing go on; the switch is read by the next PlayAudio.
void AudioManager::SetAudioOn(bool is_on) {
    mIsAudioOn = is_on;
}

AudioObject* AudioManager::TakeFreeAudio() {
    AudioObject* taken = nullptr;
    for (const engine::Ref<AudioObject>& audio : mAudioList) {
        if (audio && !audio->mIsInUse) {
            taken = audio.get();
            break;
        }
    }
    // The pool grows only when no emitter is free, and needs element 0 alive for its prefab.
    if (!taken && !mAudioList.empty() && mAudioList[0]) {
        engine::GameObject* copy = mAudioList[0]->gameObject().prefab().instantiate(&transform());
        taken = copy ? copy->getComponent<AudioObject>() : nullptr;
        if (!taken) return nullptr;
        taken->mIsInUse = false;
        mAudioList.emplace_back(taken);
    }
    if (taken) taken->mIsInUse = true;
    return taken;
}

void AudioManager::PlayAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime,
                             float volume) {
    StartAudio(std::move(clip), position, delayTime, volume, 1.0f);
}

void AudioManager::PlayFlatAudio(engine::ClipPtr clip, float volume) {
    if (!clip) return;
    // The length is read before the clip is moved away, and serves as the sound's play time.
    const auto seconds = static_cast<float>(clip->length());
    StartAudio(std::move(clip), transform().position(), seconds, volume, 0.0f);
}

// A borrower may have changed the emitter's level, pitch or spatial blend: every sound sets all
// three.
void AudioManager::StartAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime,
                              float volume, float spatialBlend) {
    // Tested before an emitter is taken, so a muted sound occupies none.
    if (!mIsAudioOn) return;
    AudioObject* audio = TakeFreeAudio();
    if (!audio || !audio->mAudioSource) return;
    engine::AudioSource& source = *audio->mAudioSource;
    source.setLoop(false);
    source.setClip(std::move(clip));
    // The duck level is multiplied in once, at the start: 0.5 under full ducking plays at 0.075,
    // and later ducking does not change it.
    source.setVolume(volume * mDuckLevel);
    source.setPitch(1.0f);
    source.setSpatialBlend(spatialBlend);
    audio->transform().setPosition(position);
    audio->mCurrentTime = delayTime;
    audio->gameObject().setActive(true);
    source.play();
}

// The sound switch is not consulted here, so null means that no emitter could be had, not that
// sound is off.
AudioObject* AudioManager::GetCustomAudio() {
    AudioObject* audio = TakeFreeAudio();
    if (!audio) return nullptr;
    audio->setEnabled(true);
    if (audio->mAudioSource) audio->mAudioSource->setEnabled(true);
    return audio;
}

void AudioManager::ReturnAudio(AudioObject* source) {
    for (const engine::Ref<AudioObject>& audio : mAudioList) {
        if (audio.get() != source) continue;
        // The borrower may have hung the emitter on its own object, so it comes back under the
        // manager.
        audio->transform().setParent(&transform());
        audio->mIsInUse = false;
        if (engine::AudioSource* emitter = audio->mAudioSource.get()) {
            emitter->setLoop(false);
            emitter->stop();
            emitter->setEnabled(true);
            emitter->setVolume(1.0f);
            emitter->setPitch(1.0f);
            emitter->setSpatialBlend(1.0f);
        }
        audio->setEnabled(true);
        return;
    }
}

void AudioManager::PlayBGM(engine::ClipPtr clip) {
    if (!mBGMAudio) return;
    mBGMAudio->stop();
    mBGMAudio->setClip(std::move(clip));
    mBGMAudio->play();
    // Started and then paused, so that SetBGMOn(true) can resume the new piece.
    if (!mIsBGMOn) mBGMAudio->pause();
}

void AudioManager::StopPlayBGM() {
    if (mBGMAudio) mBGMAudio->stop();
}

void AudioManager::SwitchBGM(engine::ClipPtr clip) {
    if (!mBGMAudio || !clip) return;
    // During a change only the awaited piece counts: while A fades out for B, asking for A again
    // replaces B, and A restarts after the fade.
    if (mNextBGM ? mNextBGM == clip : mBGMAudio->clip() == clip) return;
    mNextBGM = std::move(clip);
}

void AudioManager::SetBGMVolume(float volume) {
    mBGMVolume = volume;
    ApplyBGMVolume();
}

void AudioManager::SetDucked(bool ducked) {
    // Only the target changes here; update() glides the level towards it.
    mIsDucked = ducked;
}

void AudioManager::ApplyBGMVolume() {
    if (mBGMAudio) mBGMAudio->setVolume(mBGMVolume * mBGMFade * mDuckLevel);
}

void AudioManager::update() {
    const float dt = engine::Time::unscaledDeltaTime();
    const float duckTarget = mIsDucked ? kDuckedLevel : 1.0f;
    // The full way of 0.85 takes 0.3 s, so a 0.03 s frame moves the level by 0.085.
    const float duckStep = (1.0f - kDuckedLevel) * dt / kDuckSeconds;
    const float before = mDuckLevel;
    mDuckLevel = duckTarget < mDuckLevel ? std::max(duckTarget, mDuckLevel - duckStep)
                                         : std::min(duckTarget, mDuckLevel + duckStep);
    const float fadeBefore = mBGMFade;
    if (mNextBGM) {
        mBGMFade = std::max(0.0f, mBGMFade - dt / kBGMFadeSeconds);
        if (mBGMFade <= 0.0f) {
            PlayBGM(std::move(mNextBGM));
            // Clearing it sends the next frame to the other branch, where the new piece rises from
            // silence over the same 0.6 s.
            mNextBGM = nullptr;
        }
    } else {
        mBGMFade = std::min(1.0f, mBGMFade + dt / kBGMFadeSeconds);
    }
    // The clamps above land exactly on the end values, so plain comparison detects when both
    // levels rest.
    if (mDuckLevel != before || mBGMFade != fadeBefore) ApplyBGMVolume();
}
