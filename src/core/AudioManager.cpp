// Music switches, one-shot sounds and lent emitters over a pool that only grows.
#include "core/AudioManager.h"

#include "core/AudioObject.h"
#include "core/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

// Keeps one music source and a list of reusable emitters, each marked free or in use. PlayAudio
// and GetCustomAudio both draw from that list through TakeFreeAudio. A one-shot's emitter frees
// itself when its countdown ends, while a borrower hands its emitter back through ReturnAudio. The
// music switch acts on the source at once.
AudioManager* AudioManager::mInstance = nullptr;

AudioManager::AudioManager() {
    mInstance = this;
}

AudioManager::~AudioManager() {
    // A newer manager may already have taken the pointer, so only the current holder clears it.
    if (mInstance == this) mInstance = nullptr;
}

void AudioManager::awake() {
    world().markSurviveSceneLoad(gameObject());
}

void AudioManager::UpdateAudioSetting() {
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
    // Growth copies the template of element 0, so an empty list yields null. With three emitters
    // all busy, the fourth request appends index 3.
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

void AudioManager::PlayAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime) {
    if (!mIsAudioOn) return;
    AudioObject* audio = TakeFreeAudio();
    if (!audio || !audio->mAudioSource) return;
    engine::AudioSource& source = *audio->mAudioSource;
    source.setLoop(false);
    source.setClip(std::move(clip));
    audio->transform().setPosition(position);
    // Despite its name this is the playing time: AudioObject::update counts it down, so 2.0 stops
    // the sound about two seconds later.
    audio->mCurrentTime = delayTime;
    audio->gameObject().setActive(true);
    source.play();
}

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
        // Undoes what a borrower may have changed: the parent, looping and the enabled flags.
        audio->transform().setParent(&transform());
        audio->mIsInUse = false;
        if (engine::AudioSource* emitter = audio->mAudioSource.get()) {
            emitter->setLoop(false);
            emitter->stop();
            emitter->setEnabled(true);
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
    // The clip is started even with music off, then paused, so SetBGMOn(true) can resume it later.
    if (!mIsBGMOn) mBGMAudio->pause();
}

void AudioManager::StopPlayBGM() {
    if (mBGMAudio) mBGMAudio->stop();
}
