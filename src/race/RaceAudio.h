// RaceAudio: the sound of whichever race runs, read from the current race every frame. Each
// car near the player has a motor loop whose pitch and volume follow its speed (the player's
// loudest, the others fading with their distance from it); a car leaving the ground or landing,
// the player's boosts and slow-downs, the player's crash and the finish are heard as they
// happen; the music changes between the menu's piece and the race's. The race layer's shared
// steps (hits, crashes) and the countdown play their cues through Play and PlayFlat. It sits on
// the audio manager's object, and plays through the manager's emitters and switches.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "race/CurrentRace.h"

class AudioObject;

class RaceAudio : public engine::Component {
  public:
    static RaceAudio* mInstance;

    enum class Cue {
        Ram,
        Explosion,
        Coin,
        Launch,
        Landing,
        Boost,
        SlowDown,
        Beep,
        Go,
        Fanfare,
        Sting,
        Count
    };

    // The clips, set by the template: one per cue, the motor loop and the two music pieces.
    std::array<engine::ClipPtr, static_cast<std::size_t>(Cue::Count)> mCueClips;
    engine::ClipPtr mMotorClip;
    engine::ClipPtr mMenuMusic;
    engine::ClipPtr mRaceMusic;

    // Motor loops playing at once: the player's and those of the nearest others.
    static constexpr int kMotorVoices = 4;

    struct MotorLevel {
        float pitch;   // 1: the loop's own speed
        float volume;  // 0..1, before ducking
    };
    // A motor at speed (metres per second), distance metres from the player's car.
    static MotorLevel Motor(float speed, float distance, bool isPlayer);
    // How loud a sound distance metres from the player's car is heard: 1 close by, falling as
    // near / distance, and nothing past kHearingDistance.
    static float DistanceGain(float distance);
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kHearingDistance = 80.0f;

    // A cue at a world position, heard by its distance from the player's car (everywhere at
    // full level when no race runs); and a cue of the interface, heard the same everywhere.
    // Nothing without a race audio or an audio manager, or with sound effects off.
    // level (0..1) scales the cue's own level.
    static void Play(Cue cue, engine::Vec3 position, float level = 1.0f);
    static void PlayFlat(Cue cue);

    RaceAudio();
    ~RaceAudio() override;

  protected:
    void update() override;
    void onDestroy() override;

  private:
    struct Seen {
        bool inAir = false;
        bool out = false;  // crashed or out of control
        bool dead = false;
        float speedFactor = 1.0f;
    };

    void Listen(const CurrentRace& race, float dt);
    void Hear(int index, const RaceCar& car);
    void DriveMotors(bool on);
    void ReleaseMotors();
    bool Throttled(Cue cue);

    // Kept from frame to frame so that listening allocates nothing in steady play.
    std::vector<RaceCar> cars_;
    std::vector<bool> present_;
    std::vector<std::pair<float, std::size_t>> heard_;  // distance, car
    std::vector<Seen> seen_;
    std::vector<engine::Ref<AudioObject>> motors_;
    std::array<double, static_cast<std::size_t>(Cue::Count)> lastPlayed_{};
    engine::Vec3 ear_;
    bool hasEar_ = false;
    bool racing_ = false;
    bool finished_ = false;
    float quietSeconds_ = 0.0f;  // how long the race has looked stopped
};
