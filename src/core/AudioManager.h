// AudioManager: the background music and a pool of sound emitters. It applies the account's
// music and sound switches, plays one-shot sounds at a world position for a given time and
// lends emitters to cars for as long as they live. It also changes the music piece with a short
// fade, and ducks the music and the sounds while an ad plays. It survives every scene load.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class AudioSource;
}
class AudioObject;

class AudioManager : public engine::Component {
  public:
    static AudioManager* mInstance;

    // The emitter pool; element 0 is a template copy, and new emitters are copies of the same
    // template.
    std::vector<engine::Ref<AudioObject>> mAudioList;
    bool mIsBGMOn = true;
    bool mIsAudioOn = true;
    engine::Ref<engine::AudioSource> mBGMAudio;  // plays by itself from creation
    engine::ClipPtr mNextBGM;                    // the piece the music is fading out for
    float mBGMVolume = 1.0f;
    float mBGMFade = 1.0f;  // 1: full; falls to 0 while a piece changes
    bool mIsDucked = false;
    float mDuckLevel = 1.0f;

    AudioManager();
    ~AudioManager() override;

    void UpdateAudioSetting();
    void SetBGMOn(bool is_on);
    void SetAudioOn(bool is_on);
    // volume (0..1) is the sound's own level; a ducked manager lowers it further.
    void PlayAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime,
                   float volume = 1.0f);
    // A sound of the interface: the same in both ears wherever the camera is, for its length.
    void PlayFlatAudio(engine::ClipPtr clip, float volume = 1.0f);
    AudioObject* GetCustomAudio();
    void ReturnAudio(AudioObject* source);
    void PlayBGM(engine::ClipPtr clip);
    void StopPlayBGM();

    // Fades the music out and starts clip in its place; nothing when clip already plays or is
    // next. The music switch still holds: a piece changed while it is off starts paused.
    void SwitchBGM(engine::ClipPtr clip);
    // The music's volume as the rewarded-video wait sets it (0..1), before ducking and fades.
    void SetBGMVolume(float volume);
    // While an ad plays, the music and new sounds drop to kDuckedLevel; they glide back after.
    void SetDucked(bool ducked);
    // 1, or lower while ducked: what lent emitters (car motors) scale their volume by.
    float DuckLevel() const { return mDuckLevel; }

    static constexpr float kDuckedLevel = 0.15f;
    static constexpr float kDuckSeconds = 0.3f;     // to glide fully down or up
    static constexpr float kBGMFadeSeconds = 0.6f;  // a changing piece fades out this long

  protected:
    void awake() override;
    // On real time: ducking and fades go on while the game is paused.
    void update() override;

  private:
    void StartAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime, float volume,
                    float spatialBlend);
    void ApplyBGMVolume();
    // The first free emitter, or a new one when all are busy; marked in use. Null only when
    // the pool cannot grow (its model is no template copy), which the engine logs.
    AudioObject* TakeFreeAudio();
};
