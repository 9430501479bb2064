// The race's sound over a race of a few cars: each motor's pitch and volume by speed and
// distance, which cars are heard, the sound switch, what a car's change of state sounds like,
// the music piece, and many sounds at once staying below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/AudioTemplates.h"
#include "content/ProceduralClips.h"
#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "race/CurrentRace.h"
#include "race/RaceAudio.h"
#include "support/FakeRace.h"
#include "support/Scenario.h"

namespace {

RaceCar CarAt(float z, float speed) {
    RaceCar car;
    car.mPosition = {0, 0, z};
    car.mSpeed = speed;
    return car;
}

// The audio manager with its race audio, and a registered race whose cars the test sets (the
// player's car is car 0).
struct RaceSound {
    // The race is registered without cars, so the first frame passes with nothing to hear and a
    // test then puts its own cars in. The emitters are reached through the manager that the
    // template creates, so the template must be instantiated before mInstance is read.
    RaceSound() {
        race.levelName = "Set";
        race.courseLength = 1000.0f;
        race.cars.clear();
        // Marks the race as running. The music test turns this off to get a race that is
        // registered but standing behind the home screen.
        race.cameraStart = true;
        race.opponentNames = 0;
        AudioManagerTemplate().instantiate();
        manager = AudioManager::mInstance;
        CurrentRace::Register(race);
        s.frames(1);
    }
    // A destructor's body runs before the members are destroyed, so the race is taken out of
    // CurrentRace while it still exists and no pointer to it outlives the fixture.
    ~RaceSound() { CurrentRace::Clear(race); }

    // The sources playing the motor loop, loudest first.
    std::vector<const engine::AudioSource*> motors() const {
        std::vector<const engine::AudioSource*> out;
        for (const auto& audio : manager->mAudioList) {
            const engine::AudioSource* source = audio->mAudioSource.get();
            // The clip tells a motor from the cues that share this list. Volume is not looked at,
            // so a motor playing silently is counted too.
            if (source->isPlaying() && source->clip() == ProceduralClips::motorLoop())
                out.push_back(source);
        }
        // The list's order says nothing about which car an emitter serves. Sorted by volume, index
        // 0 is the player's motor as long as no other car is louder.
        std::sort(out.begin(), out.end(),
                  [](auto* a, auto* b) { return a->volume() > b->volume(); });
        return out;
    }
    // The names of the one-shot clips playing now.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& audio : manager->mAudioList) {
            const engine::AudioSource* source = audio->mAudioSource.get();
            // Motors loop and cues do not, so the loop flag alone separates them.
            if (source->isPlaying() && !source->loop()) out.push_back(source->clip()->name());
        }
        // Sorting makes the comparison independent of which emitter took a cue. Duplicates stay
        // in, so a cue started twice fails a test that expects it once.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared first, so the world is built before the race and destroyed after it. The manager
    // below is only borrowed.
    Scenario s;
    FakeRace race;
    AudioManager* manager = nullptr;
};

// The rows follow simple curves. Pitch is 0.6 + speed / 30, held at 2.4 from 54 m/s. The player's
// volume is 0.12 + 0.18 * speed / 40, flat from 40 m/s: 30 m/s gives 0.255. Another car gets half
// of that, times 10 / distance beyond 10 m, and a fade from 60 m to 80 m. At 70 m: 0.1275 * 10 /
// 70 * 0.5 = 0.0091.
TEST(RaceAudio, TheMotorFollowsSpeedAndDistance) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed, distance;
        bool player;
        float pitch, volume;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, true, 0.6f, 0.12f, "a standing car idles, quietly"},
        {30, 0, true, 1.6f, 0.255f, "pitch and load rise with speed"},
        {40, 0, true, 1.9333f, 0.3f, "full load from 40 m/s"},
        {120, 0, true, 2.4f, 0.3f, "pitch stops at its top"},
        {-5, 0, true, 0.6f, 0.12f, "a backward speed idles"},
        {30, 4, false, 1.6f, 0.1275f, "another car close by: its full level, under the player's"},
        {30, 20, false, 1.6f, 0.06375f, "twice the near distance: half as loud"},
        {30, 70, false, 1.6f, 0.0091071f, "fading out over the last 20 m"},
        {30, 80, false, 1.6f, 0.0f, "out of hearing"},
        {kNaN, kNaN, false, 0.6f, 0.0f, "no number: idle and silent"},
    };
    for (const Case& c : cases) {
        const RaceAudio::MotorLevel level = RaceAudio::Motor(c.speed, c.distance, c.player);
        // EXPECT_NEAR fails when the result is NaN, so the last row also proves that a bad speed
        // or distance does not leak into the level.
        EXPECT_NEAR(level.pitch, c.pitch, 1e-3) << c.what;
        EXPECT_NEAR(level.volume, c.volume, 1e-4) << c.what;
    }
}

TEST(RaceAudio, MotorsPlayForThePlayerAndTheNearestCarsStillRacing) {
    RaceSound sound;
    RaceCar knockedOut = CarAt(2, 30);
    knockedOut.mIsOutofControl = true;
    // Six cars compete for four motors. The wreck at 2 m would be the nearest but is left out, and
    // the car at 100 m is beyond hearing. That leaves the player and the cars at 5, 30 and 50 m.
    // The one at z -30 shows that a car behind counts by its plain distance.
    sound.race.cars = {CarAt(0, 30), CarAt(50, 20),  knockedOut,
                       CarAt(5, 30), CarAt(100, 30), CarAt(-30, 10)};
    sound.s.frames(2);
    const auto motors = sound.motors();
    ASSERT_EQ(motors.size(), 4u);
    EXPECT_NEAR(motors[0]->volume(), RaceAudio::Motor(30, 0, true).volume, 1e-5) << "the player";
    EXPECT_NEAR(motors[0]->pitch(), RaceAudio::Motor(30, 0, true).pitch, 1e-5);
    // For these speeds the order by volume is also the order by distance: about 0.128 at 5 m,
    // 0.028 at 30 m and 0.021 at 50 m.
    EXPECT_NEAR(motors[1]->volume(), RaceAudio::Motor(30, 5, false).volume, 1e-5);
    EXPECT_NEAR(motors[2]->volume(), RaceAudio::Motor(10, 30, false).volume, 1e-5);
    EXPECT_NEAR(motors[3]->volume(), RaceAudio::Motor(20, 50, false).volume, 1e-5);

    sound.race.cars[0].mSpeed = 45;  // the player speeds up: its motor follows at once
    sound.s.frames(1);
    EXPECT_NEAR(sound.motors()[0]->pitch(), RaceAudio::Motor(45, 0, true).pitch, 1e-5);
}

TEST(RaceAudio, TheSoundSwitchSilencesTheMotorsAndGivesTheirEmittersBack) {
    RaceSound sound;
    sound.race.cars = {CarAt(0, 30), CarAt(5, 30)};
    sound.s.frames(2);
    // Two cars, yet four motors: motors() asks whether a source plays, not whether a car is heard
    // through it.
    ASSERT_EQ(sound.motors().size(), 4u);

    sound.manager->SetAudioOn(false);
    sound.s.frames(1);
    EXPECT_TRUE(sound.motors().empty());
    // Silence alone is not enough. Each emitter must also be marked free, or the motors would go
    // on holding it.
    for (const auto& audio : sound.manager->mAudioList)
        EXPECT_FALSE(audio->mIsInUse);
    // The same change is heard as a launch in the state test below, so silence here comes from the
    // switch.
    sound.race.cars[0].mIsInAir = true;
    sound.s.frames(1);
    EXPECT_TRUE(sound.sounds().empty()) << "no cue with sound effects off";

    sound.manager->SetAudioOn(true);
    sound.s.frames(1);
    EXPECT_EQ(sound.motors().size(), 4u);
}

// One change of state at a time on a racing car, and the cue it is heard as.
TEST(RaceAudio, ACarsChangeOfStateIsHeard) {
    struct Case {
        void (*change)(FakeRace&);
        // The exact sorted list of cues expected; an empty one means the change must stay silent.
        std::vector<std::string> heard;
        const char* what;
    };
    const Case cases[] = {
        {[](FakeRace& r) { r.cars[0].mIsInAir = true; }, {"launch"}, "the player leaves the road"},
        {[](FakeRace& r) { r.cars[1].mIsInAir = true; }, {"launch"}, "so does another car"},
        {[](FakeRace& r) { r.cars[0].mSpeedFactor = 1.5f; }, {"boost"}, "a boost"},
        {[](FakeRace& r) { r.cars[0].mSpeedFactor = 0.5f; }, {"slowdown"}, "a slow-down"},
        {[](FakeRace& r) { r.cars[1].mSpeedFactor = 1.5f; }, {}, "another car's boost is not"},
        {[](FakeRace& r) { r.cars[0].mIsDeath = true; }, {"sting"}, "the player crashes"},
        {[](FakeRace& r) { r.finish = true; }, {"fanfare"}, "the finish"},
        {[](FakeRace& r) { r.cars.push_back(CarAt(3, 30)); }, {}, "a new car is not a change"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no cue still playing and no state left from the case
        // before can be mistaken for this one's.
        RaceSound sound;
        sound.race.cars = {CarAt(0, 30), CarAt(5, 30)};
        // The audio has to see the cars in their plain state first, because a cue comes from a
        // difference between frames. The last row relies on this: a car that has just appeared has
        // nothing to differ from.
        sound.s.frames(2);
        c.change(sound.race);
        sound.s.frames(1);
        EXPECT_EQ(sound.sounds(), c.heard) << c.what;
    }

    RaceSound landing;
    landing.race.cars = {CarAt(0, 30)};
    // The car is in the air from the first frame it is seen, so only the landing is expected and
    // no launch beside it. The table above cannot cover this, as its cars start on the road.
    landing.race.cars[0].mIsInAir = true;
    landing.s.frames(2);
    landing.race.cars[0].mIsInAir = false;
    landing.s.frames(1);
    EXPECT_EQ(landing.sounds(), std::vector<std::string>{"landing"});
}

TEST(RaceAudio, ARaceCueFadesWithItsDistanceFromThePlayersCar) {
    RaceSound sound;
    // The player stands at z 100, so distances taken from the world's origin would show up: the
    // ram is 0 m from the car, the explosion 30 m and the coin 200 m.
    sound.race.cars = {CarAt(100, 30)};
    sound.s.frames(2);
    RaceAudio::Play(RaceAudio::Cue::Ram, {0, 0, 100});
    RaceAudio::Play(RaceAudio::Cue::Explosion, {0, 0, 130});
    RaceAudio::Play(RaceAudio::Cue::Coin, {0, 0, 300});
    std::vector<float> volumes;
    for (const auto& audio : sound.manager->mAudioList) {
        const engine::AudioSource* source = audio->mAudioSource.get();
        if (source->isPlaying() && !source->loop()) volumes.push_back(source->volume());
    }
    ASSERT_EQ(volumes.size(), 2u) << "a cue out of hearing is not played";
    std::sort(volumes.begin(), volumes.end());
    // The quieter cue is the explosion, with its own level of 0.6 against 0.65 for the ram.
    // Comparing the ratio cancels any factor that scales both alike.
    EXPECT_NEAR(volumes[0] / volumes[1], RaceAudio::DistanceGain(30) * 0.6f / 0.65f, 1e-4);
}

TEST(RaceAudio, TheMusicIsTheRacesPieceWhileARaceRunsAndTheMenusAfter) {
    RaceSound sound;
    engine::AudioSource& music = *sound.manager->mBGMAudio;
    sound.race.cars = {CarAt(0, 0)};
    sound.race.cameraStart = false;
    // The change of piece is given time: up to three seconds to reach the menu's music and one
    // second to reach the race's.
    sound.s.seconds(3.0f);
    EXPECT_EQ(music.clip(), ProceduralClips::menuMusic()) << "a race standing on the home screen";

    sound.race.cameraStart = true;
    sound.s.seconds(1.0f);
    EXPECT_EQ(music.clip(), ProceduralClips::raceMusic());
    EXPECT_TRUE(music.isPlaying());

    // The music goes off before the race stops, so the change of piece falls in the silent time.
    // Switching it on again must start the new piece at once, with no frame in between.
    sound.manager->SetBGMOn(false);
    sound.race.cameraStart = false;
    sound.s.seconds(3.0f);
    EXPECT_EQ(music.clip(), ProceduralClips::menuMusic()) << "back home, the race stopped";
    EXPECT_FALSE(music.isPlaying()) << "a piece changed while the music is off starts paused";
    sound.manager->SetBGMOn(true);
    EXPECT_TRUE(music.isPlaying());
}

// Every sound the race makes at once, at the levels the game plays them, with the motors at
// full speed and the music: the limiter keeps the sum under its ceiling, below full scale.
TEST(RaceAudio, EverySoundAtOnceStaysBelowFullScale) {
    engine::Mixer mixer(engine::Mixer::kDefaultSampleRate, engine::Mixer::kDefaultVoices);
    mixer.play(ProceduralClips::raceMusic(), {.loop = true});
    // 60 m/s is past both limits, giving pitch 2.4 and volume 0.3. Every motor gets the player's
    // level, though another car's would be at most half of it, so the sum is harsher than in a
    // race.
    const RaceAudio::MotorLevel motor = RaceAudio::Motor(60, 0, true);
    for (int m = 0; m < RaceAudio::kMotorVoices; ++m)
        mixer.play(ProceduralClips::motorLoop(), {.gainLeft = motor.volume,
                                                  .gainRight = motor.volume,
                                                  .pitch = motor.pitch,
                                                  .loop = true});
    const auto& clips = ProceduralClips::all();
    for (const char* name : {"explosion", "explosion", "hit", "hit", "coin", "launch", "boost",
                             "landing", "fanfare", "sting", "go", "click"})
        mixer.play(clips.at(name), {.gainLeft = 0.7f, .gainRight = 0.7f});
    // Two channels of 4800 samples each. Ten blocks are mixed in a row, so a peak that builds up
    // after the start is caught as well.
    std::vector<float> out(2 * 4800);
    float peak = 0.0f;
    for (int block = 0; block < 10; ++block) {
        mixer.mix(out.data(), 4800);
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
    }
    // The two bounds belong together: a mix too quiet to reach the knee would pass the first one
    // without testing the limiter.
    EXPECT_LE(peak, engine::Mixer::kLimiterCeiling);
    EXPECT_GT(peak, engine::Mixer::kLimiterKnee) << "the pile-up reached the limiter";
}

}  // namespace
