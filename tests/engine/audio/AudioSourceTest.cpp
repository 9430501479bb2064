// Audio sources in a headless world: the silent backend moves playback on by frame time, so
// "is playing" and the time behave as they would with a sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "support/Scenario.h"

using namespace engine;

namespace {

// Plays generated tones through audio sources and checks playing state, position, voices and
// gains. Time passes only by running frames, 60 to the second, so clip lengths are chosen to end
// just after a whole number of frames. AudioScenario sets up the audio service and one source; the
// last test computes gains directly, without playing anything.
ClipPtr toneClip(double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 44100));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip::make("tone", 44100, 1, std::move(samples));
}

// Initialisers run in order of declaration: the service is installed in the world before the
// source is added.
struct AudioScenario : Scenario {
    AudioSystem& audio = AudioSystem::install(world, {.clips = {{"music", toneClip(2.0)}}});
    GameObject* emitter = object("emitter");
    AudioSource* source = emitter->addComponent<AudioSource>();

    void playClip(double seconds) {
        source->setClip(toneClip(seconds));
        source->play();
    }
};

}  // namespace

// Thirty frames reach 0.5 s of the 0.51 s clip; the next brings 0.517 s, past the end. A finished
// source reports time 0, not its length.
TEST(AudioSource, AOneShotStopsPlayingAfterItsLengthOfFrames) {
    AudioScenario s;
    ASSERT_FALSE(s.audio.hasDevice());
    s.playClip(0.51);
    EXPECT_TRUE(s.source->isPlaying());
    s.frames(30);  // 0.5 s
    EXPECT_TRUE(s.source->isPlaying());
    EXPECT_NEAR(s.source->time(), 0.5f, 1e-3f);
    s.frames(1);
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_EQ(s.source->time(), 0.0f);
}

// At double pitch each frame covers 1/30 s of the clip: 30 frames reach 1.0 s of 1.01, and the
// next one ends it.
TEST(AudioSource, PitchTwoPlaysAClipInHalfItsLength) {
    AudioScenario s;
    s.source->setPitch(2.0f);
    s.playClip(1.01);
    s.frames(30);
    EXPECT_TRUE(s.source->isPlaying());
    s.frames(1);
    EXPECT_FALSE(s.source->isPlaying());
}

// Half a second at pitch 1 and half a second at pitch 2 add up to 0.5 + 1.0 = 1.5 s. Time already
// played is not rescaled.
TEST(AudioSource, PitchChangesWhilePlayingTakeEffectFromTheNextFrame) {
    AudioScenario s;
    s.source->setLoop(true);
    s.playClip(10.0);
    s.frames(30);
    s.source->setPitch(2.0f);
    s.frames(30);
    EXPECT_NEAR(s.source->time(), 1.5f, 2e-3f);
}

TEST(AudioSource, PauseKeepsThePlaceAndResumeContinuesFromIt) {
    AudioScenario s;
    s.playClip(2.0);
    s.frames(30);
    s.source->pause();
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_TRUE(s.source->isPaused());
    EXPECT_EQ(s.audio.mixer().activeVoices(), 0);  // a paused source holds no voice
    // A full second of frames passes, and the position must stay at 0.5 s.
    s.frames(60);
    EXPECT_NEAR(s.source->time(), 0.5f, 1e-3f);

    s.source->resume();
    EXPECT_TRUE(s.source->isPlaying());
    s.frames(30);
    EXPECT_NEAR(s.source->time(), 1.0f, 2e-3f);
    s.source->resume();  // not paused: nothing changes
    EXPECT_NEAR(s.source->time(), 1.0f, 2e-3f);
}

// Stopping, unlike pausing, gives up the place, so resume() has nothing to continue.
TEST(AudioSource, StopAndResumeOfAStoppedSourceLeaveItSilent) {
    AudioScenario s;
    s.source->setLoop(true);
    s.playClip(0.2);
    // One second of frames is five times the length of the 0.2 s clip.
    s.frames(60);  // a looping clip plays on past its length
    EXPECT_TRUE(s.source->isPlaying());
    s.source->stop();
    s.source->resume();
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_EQ(s.source->time(), 0.0f);
}

TEST(AudioSource, PlaysOnlyWhileEnabledOnAnActiveObject) {
    AudioScenario s;
    s.playClip(5.0);
    s.emitter->setActive(false);
    EXPECT_FALSE(s.source->isPlaying());

    LogCapture log;
    // Playing on an inactive object is refused with one logged message naming the object.
    s.source->play();
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_EQ(log.count("cannot play a disabled audio source on emitter"), 1);

    s.emitter->setActive(true);
    s.source->play();
    EXPECT_TRUE(s.source->isPlaying());
    s.world.destroy(s.emitter);
    // The voice count is read after a frame has run, not straight after the destroy.
    s.frames(1);
    EXPECT_EQ(s.audio.mixer().activeVoices(), 0);
}

TEST(AudioSource, PlayOnAwakeStartsTheMusicByItself) {
    AudioScenario s;
    GameObject* music = s.object("music");
    // The object is inactive while the source is set up, so the clip, loop and playOnAwake are in
    // place when it becomes active.
    music->setActive(false);
    auto* bgm = music->addComponent<AudioSource>();
    bgm->setClip(s.audio.clip("music"));
    bgm->setLoop(true);
    bgm->playOnAwake = true;
    music->setActive(true);
    s.frames(1);
    EXPECT_TRUE(bgm->isPlaying());
}

TEST(AudioSystem, NamesTheClipsItStartedWithAndThoseAddedSince) {
    AudioScenario s;
    const ClipPtr music = s.audio.clip("music");
    ASSERT_NE(music, nullptr);
    // The service finds a clip by the key it was registered under, which need not match the clip's
    // own name.
    EXPECT_EQ(music->name(), "tone");
    EXPECT_EQ(s.audio.clip("coin"), nullptr);
    s.audio.addClip("coin", toneClip(0.1));
    ASSERT_NE(s.audio.clip("coin"), nullptr);
    EXPECT_NE(s.audio.clip("coin"), music);
    // A service made without settings knows no clip at all.
    EXPECT_EQ(AudioSystem().clip("music"), nullptr);
}

// Checks the gains for each ear against distance, side and spatial blend.
TEST(AudioSource, SpatialSoundsFadeWithDistanceAndPanTowardTheirSide) {
    AudioScenario s;
    GameObject* camera = s.object("camera");
    auto* ear = camera->addComponent<AudioListener>();
    ASSERT_EQ(s.audio.listener(), ear);
    s.source->setDistances(1.0f, 100.0f);

    struct Case {
        Vec3 position;
        float blend, left, right;
    };
    // Level is near distance over distance, held at 1 inside the near distance and at the far
    // distance's value beyond it: 1/2 = 0.5, 1/10 = 0.1, 1/100 = 0.01. Blend mixes this with a
    // plain gain of 1, so at 0.5 the source 10 to the right gives (1 + 0) / 2 = 0.5 left and (1 +
    // 0.1) / 2 = 0.55 right.
    const Case cases[] = {
        {{0, 0, 2}, 1.0f, 0.5f, 0.5f},       // ahead, twice the near distance
        {{10, 0, 0}, 1.0f, 0.0f, 0.1f},      // to the right
        {{-0.5f, 0, 0}, 1.0f, 1.0f, 0.0f},   // close on the left: no distance loss
        {{0, 0, 1000}, 1.0f, 0.01f, 0.01f},  // beyond the far distance the level holds
        {{10, 0, 0}, 0.0f, 1.0f, 1.0f},      // not spatial
        {{10, 0, 0}, 0.5f, 0.5f, 0.55f},
    };
    for (const Case& c : cases) {
        s.emitter->transform().setPosition(c.position);
        s.source->setSpatialBlend(c.blend);
        VoiceParams p = s.source->voiceParams(s.audio.listener());
        EXPECT_NEAR(p.gainLeft, c.left, 1e-5f) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(p.gainRight, c.right, 1e-5f) << c.position.x << "," << c.position.z;
    }

    // Turning the listener round swaps the ears.
    camera->transform().setEulerAngles({0, 180, 0});
    s.emitter->transform().setPosition({10, 0, 0});
    s.source->setSpatialBlend(1.0f);
    VoiceParams turned = s.source->voiceParams(s.audio.listener());
    // The distance is still 10, so the level stays 0.1; only the ear changes.
    EXPECT_NEAR(turned.gainLeft, 0.1f, 1e-5f);
    EXPECT_NEAR(turned.gainRight, 0.0f, 1e-5f);
}
