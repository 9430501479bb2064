// The audio manager built from its template: the emitter pool, the sounds' timers and the
// music and sound switches.
#include <gtest/gtest.h>

#include "content/AudioTemplates.h"
#include "content/ProceduralClips.h"
#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "services/MusicVolume.h"
#include "support/Scenario.h"

namespace {

// A world with the audio manager in it, one for each test. The Scenario member is constructed
// before the constructor's body runs, so the template has a world to be instantiated in.
struct Sound {
    Sound() {
        AudioManagerTemplate().instantiate();
        s.frames(1);
        manager = AudioManager::mInstance;
    }
    // The music volume outlives the world, so it is put back to full even when a test stops early.
    // Otherwise later tests could start muted.
    ~Sound() { SetMusicVolume(1.0f); }

    int busy() const {
        int n = 0;
        for (const auto& audio : manager->mAudioList)
            n += audio->mIsInUse ? 1 : 0;
        return n;
    }
    void play(float seconds) { manager->PlayAudio(ProceduralClips::crash(), {3, 0, 4}, seconds); }

    Scenario s;
    AudioManager* manager = nullptr;
};

TEST(AudioManager, ABusyPoolGrowsByOneCopyOfItsTemplatePerNewSound) {
    Sound sound;
    ASSERT_TRUE(sound.manager);
    ASSERT_EQ(sound.manager->mAudioList.size(), static_cast<std::size_t>(kAudioPoolSize));
    // Borrows all emitters but one and gives them so much time that none comes free during the
    // test.
    for (int i = 0; i < kAudioPoolSize - 1; ++i)
        sound.manager->GetCustomAudio()->mCurrentTime = 10000.0f;  // as a car keeps one
    sound.play(5.0f);
    EXPECT_EQ(sound.manager->mAudioList.size(), static_cast<std::size_t>(kAudioPoolSize))
        << "a free emitter is used before the pool grows";

    // No emitter is free now, so this sound must add exactly one to the end of the list.
    sound.play(5.0f);
    ASSERT_EQ(sound.manager->mAudioList.size(), static_cast<std::size_t>(kAudioPoolSize + 1));
    AudioObject* added = sound.manager->mAudioList.back().get();
    EXPECT_TRUE(added->mIsInUse);
    EXPECT_EQ(added->gameObject().prefab(), sound.manager->mAudioList[0]->gameObject().prefab());
    EXPECT_EQ(added->transform().parent(), &sound.manager->transform());
    // One frame takes only a sixtieth of a second from the 5-second sounds, so all emitters, the
    // new one included, are still busy afterwards.
    sound.s.frames(1);
    EXPECT_TRUE(added->mAudioSource->isPlaying());
    EXPECT_EQ(sound.busy(), kAudioPoolSize + 1);
}

TEST(AudioManager, ASoundFreesItsEmitterOnTheFrameItsTimeRunsOut) {
    Sound sound;
    sound.play(0.5f);
    AudioObject* audio = sound.manager->mAudioList[0].get();
    ASSERT_TRUE(audio->mIsInUse);
    EXPECT_EQ(audio->transform().position(), engine::Vec3(3, 0, 4));
    int frames = 0;
    // The limit of 100 frames keeps a timer that never runs out from hanging the test. Before each
    // frame, an emitter in use must still have time left.
    while (audio->mIsInUse && frames < 100) {
        ASSERT_GT(audio->mCurrentTime, 0.0f) << "still in use with no time left";
        sound.s.frames(1);
        ++frames;
    }
    EXPECT_LE(audio->mCurrentTime, 0.0f);
    // Half a second at 60 frames a second is 30 frames; one more or less allows for rounding in
    // the countdown.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(audio->mAudioSource->isPlaying());
    // The object stays active when it is freed; only the playing and the in-use flag end.
    EXPECT_TRUE(audio->gameObject().activeSelf());
    EXPECT_EQ(sound.busy(), 0);
}

TEST(AudioManager, MusicOffPausesAndOnResumesFromTheSamePlace) {
    Sound sound;
    engine::AudioSource& music = *sound.manager->mBGMAudio;
    ASSERT_TRUE(music.isPlaying()) << "the music plays by itself";
    sound.s.frames(30);
    sound.manager->SetBGMOn(false);
    // Taken after the music was switched off, so the 60 frames that follow must not move it at
    // all.
    const float place = music.time();
    EXPECT_GT(place, 0.0f);
    sound.s.frames(60);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.time(), place);

    sound.manager->SetBGMOn(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), place, 1e-3);
    sound.s.frames(30);
    EXPECT_GT(music.time(), place);
}

TEST(AudioManager, SoundEffectsOffSilencesOnlyNewSounds) {
    Sound sound;
    sound.play(2.0f);
    sound.manager->SetAudioOn(false);
    // Asked for while sound is off, so it must not take an emitter. The count stays at 1, the
    // first sound, which has used only a sixth of its 2 seconds after ten frames.
    sound.play(2.0f);
    sound.s.frames(10);
    EXPECT_EQ(sound.busy(), 1);
    EXPECT_TRUE(sound.manager->mAudioList[0]->mAudioSource->isPlaying());
    EXPECT_TRUE(sound.manager->GetCustomAudio()) << "emitters are lent whatever the switch";
}

TEST(AudioManager, AReturnedEmitterComesBackFreeAndStopped) {
    Sound sound;
    engine::GameObject* car = sound.s.object("Car");
    AudioObject* audio = sound.manager->GetCustomAudio();
    // Puts the emitter in the state a car's motor leaves it in: a long time, a new parent, and a
    // looping clip that is playing. ReturnAudio has to undo all of it.
    audio->mCurrentTime = 10000.0f;
    audio->transform().setParent(&car->transform(), false);
    audio->mAudioSource->setClip(ProceduralClips::motorLoop());
    audio->mAudioSource->setLoop(true);
    audio->mAudioSource->play();
    sound.s.frames(5);

    sound.manager->ReturnAudio(audio);
    EXPECT_FALSE(audio->mIsInUse);
    EXPECT_FALSE(audio->mAudioSource->isPlaying());
    EXPECT_FALSE(audio->mAudioSource->loop());
    EXPECT_EQ(audio->transform().parent(), &sound.manager->transform());
    // Destroying an object takes its children along, so the emitter survives only if it really
    // went back under the manager. The frame after it lets the destruction finish.
    sound.s.world.destroy(car);
    sound.s.frames(1);
    EXPECT_TRUE(sound.manager->mAudioList[0]) << "the emitter no longer belongs to the car";
}

TEST(AudioManager, TheMusicVolumeReachesTheMusicSource) {
    Sound sound;
    // Silence first, then full, so the source has to follow in both directions. Both values are
    // exact in floating point, which allows a plain comparison.
    SetMusicVolume(0.0f);
    EXPECT_EQ(sound.manager->mBGMAudio->volume(), 0.0f);
    SetMusicVolume(1.0f);
    EXPECT_EQ(sound.manager->mBGMAudio->volume(), 1.0f);
}

}  // namespace
