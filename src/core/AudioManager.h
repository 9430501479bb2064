// AudioManager: the background music and a pool of sound emitters. It applies the account's
// music and sound switches, plays one-shot sounds at a world position for a given time and
// lends emitters to cars for as long as they live. It survives every scene load.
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

    AudioManager();
    ~AudioManager() override;

    void UpdateAudioSetting();
    void SetBGMOn(bool is_on);
    void SetAudioOn(bool is_on);
    void PlayAudio(engine::ClipPtr clip, engine::Vec3 position, float delayTime);
    AudioObject* GetCustomAudio();
    void ReturnAudio(AudioObject* source);
    void PlayBGM(engine::ClipPtr clip);
    void StopPlayBGM();

  protected:
    void awake() override;

  private:
    // The first free emitter, or a new one when all are busy; marked in use. Null only when
    // the pool cannot grow (its model is no template copy), which the engine logs.
    AudioObject* TakeFreeAudio();
};
