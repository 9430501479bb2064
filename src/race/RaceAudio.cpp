// The race's sound: motor levels, what each car's change of state sounds like, the cue levels
// and the choice of music piece.
#include "race/RaceAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

RaceAudio* RaceAudio::mInstance = nullptr;

namespace {
// The motor: idle pitch at a standstill, rising with speed up to a top pitch.
constexpr float kIdlePitch = 0.6f;
constexpr float kPitchPerSpeed = 1.0f / 30.0f;  // per metre per second
constexpr float kTopPitch = 2.4f;
// Louder as it works harder: an idling motor at this share of its full level, full at
// kFullLoadSpeed metres per second.
constexpr float kIdleLoad = 0.4f;
constexpr float kFullLoadSpeed = 40.0f;
// The motors carry under the music and the hits, never over them.
constexpr float kPlayerMotorLevel = 0.3f;
constexpr float kOtherMotorLevel = 0.15f;
constexpr float kFadeOutDistance = 20.0f;  // the last metres before the hearing distance

// Each cue's level and the time before the same cue is heard again, in the order of
// RaceAudio::Cue. Effects sit over the music, the coin under the hits; a race throws a body
// every second or so and a crash several at once, so blasts come two a second at most.
struct CueMix {
    float level;
    double repeatSeconds;
};
constexpr CueMix kCueMix[] = {
    {0.65f, 0.1},  // ram
    {0.6f, 0.5},   // explosion
    {0.35f, 0.1},  // coin
    {0.6f, 0.1},   // launch
    {0.6f, 0.1},   // landing
    {0.5f, 0.3},   // boost
    {0.5f, 0.3},   // slow-down
    {0.6f, 0.1},   // countdown beep
    {0.7f, 0.1},   // "GO!"
    {0.7f, 1.0},   // fanfare
    {0.7f, 1.0},   // sting
};
static_assert(std::size(kCueMix) == static_cast<std::size_t>(RaceAudio::Cue::Count));

// A race that looks stopped (no camera out, the player's car standing) this long is over.
constexpr float kQuietSeconds = 2.0f;
constexpr float kMovingSpeed = 0.1f;  // metres per second
constexpr float kBoosted = 1.2f;      // speed factors past these are a boost or a slow-down
constexpr float kSlowed = 0.85f;
constexpr float kMotorLifetime = 1000000.0f;  // seconds: the motors are returned, not timed out

std::size_t At(RaceAudio::Cue cue) {
    return static_cast<std::size_t>(cue);
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

RaceAudio::RaceAudio() {
    mInstance = this;
}

RaceAudio::~RaceAudio() {
    if (mInstance == this) mInstance = nullptr;
}

RaceAudio::MotorLevel RaceAudio::Motor(float speed, float distance, bool isPlayer) {
    const float s = std::max(0.0f, Finite(speed, 0.0f));
    const float pitch = std::clamp(kIdlePitch + s * kPitchPerSpeed, kIdlePitch, kTopPitch);
    const float load = kIdleLoad + (1.0f - kIdleLoad) * std::min(1.0f, s / kFullLoadSpeed);
    const float level = isPlayer ? kPlayerMotorLevel : kOtherMotorLevel * DistanceGain(distance);
    return {pitch, load * level};
}

float RaceAudio::DistanceGain(float distance) {
    const float d = std::max(0.0f, Finite(distance, kHearingDistance));
    if (d >= kHearingDistance) return 0.0f;
    const float fade = std::min(1.0f, (kHearingDistance - d) / kFadeOutDistance);
    return kNearDistance / std::max(d, kNearDistance) * fade;
}

void RaceAudio::Play(Cue cue, engine::Vec3 position, float level) {
    RaceAudio* self = mInstance;
    AudioManager* audio = AudioManager::mInstance;
    if (!self || !audio || !audio->mIsAudioOn) return;
    const engine::ClipPtr& clip = self->mCueClips[At(cue)];
    if (!clip) return;
    const float gain = self->hasEar_ ? DistanceGain((position - self->ear_).length()) : 1.0f;
    if (gain <= 0.0f || self->Throttled(cue)) return;
    audio->PlayAudio(clip, position, static_cast<float>(clip->length()),
                     gain * level * kCueMix[At(cue)].level);
}

void RaceAudio::PlayFlat(Cue cue) {
    RaceAudio* self = mInstance;
    AudioManager* audio = AudioManager::mInstance;
    if (!self || !audio || !audio->mIsAudioOn) return;
    const engine::ClipPtr& clip = self->mCueClips[At(cue)];
    if (!clip || self->Throttled(cue)) return;
    audio->PlayFlatAudio(clip, kCueMix[At(cue)].level);
}

bool RaceAudio::Throttled(Cue cue) {
    const double now = engine::Time::unscaledTime();
    double& last = lastPlayed_[At(cue)];
    if (last > 0.0 && now - last < kCueMix[At(cue)].repeatSeconds) return true;
    last = now;
    return false;
}

void RaceAudio::update() {
    CurrentRace* race = CurrentRace::Get();
    if (race && race->IsReady()) {
        Listen(*race, engine::Time::unscaledDeltaTime());
    } else {
        racing_ = false;
        hasEar_ = false;
        cars_.clear();
        seen_.clear();
    }
    AudioManager* audio = AudioManager::mInstance;
    if (audio) audio->SwitchBGM(racing_ ? mRaceMusic : mMenuMusic);
    DriveMotors(racing_ && audio && audio->mIsAudioOn);
}

void RaceAudio::onDestroy() {
    ReleaseMotors();
}

// Cars are compared with how they were a frame ago; a race whose car count changed starts
// afresh, without cues.
void RaceAudio::Listen(const CurrentRace& race, float dt) {
    const auto count = static_cast<std::size_t>(std::max(0, race.CarCount()));
    const bool sameCars = seen_.size() == count;
    cars_.assign(count, RaceCar{});
    present_.assign(count, false);
    for (std::size_t i = 0; i < count; ++i)
        present_[i] = race.GetCar(static_cast<int>(i), cars_[i]);

    hasEar_ = count > 0 && present_[0];
    if (hasEar_) ear_ = cars_[0].mPosition;
    const RaceCar* player = hasEar_ ? &cars_[0] : nullptr;
    const bool moving = player && (player->mSpeed > kMovingSpeed || player->mIsInAir);
    const bool on = race.IsCameraStart() || moving || (player && player->mIsDeath);
    quietSeconds_ = on ? 0.0f : quietSeconds_ + dt;
    racing_ = on || (racing_ && quietSeconds_ < kQuietSeconds);

    if (!sameCars) seen_.assign(count, Seen{});
    for (std::size_t i = 0; i < count; ++i) {
        if (!present_[i]) continue;
        if (racing_ && sameCars) Hear(static_cast<int>(i), cars_[i]);
        Seen& seen = seen_[i];
        seen.inAir = cars_[i].mIsInAir;
        seen.out = cars_[i].mIsDeath || cars_[i].mIsOutofControl;
        seen.dead = cars_[i].mIsDeath;
        seen.speedFactor = cars_[i].mSpeedFactor;
    }

    const bool finished = race.IsFinish();
    if (finished && !finished_ && racing_) PlayFlat(Cue::Fanfare);
    finished_ = finished;
}

void RaceAudio::Hear(int index, const RaceCar& car) {
    const Seen& was = seen_[static_cast<std::size_t>(index)];
    const bool out = car.mIsDeath || car.mIsOutofControl;
    if (!out && !was.out) {
        if (car.mIsInAir && !was.inAir) Play(Cue::Launch, car.mPosition);
        if (!car.mIsInAir && was.inAir) Play(Cue::Landing, car.mPosition);
    }
    if (index != 0) return;
    if (car.mIsDeath && !was.dead) PlayFlat(Cue::Sting);
    if (out) return;
    if (car.mSpeedFactor > kBoosted && was.speedFactor <= kBoosted) PlayFlat(Cue::Boost);
    if (car.mSpeedFactor < kSlowed && was.speedFactor >= kSlowed) PlayFlat(Cue::SlowDown);
}

// The player's motor first, then the nearest cars still racing within hearing.
void RaceAudio::DriveMotors(bool on) {
    AudioManager* audio = AudioManager::mInstance;
    if (!on || !audio || !mMotorClip) {
        ReleaseMotors();
        return;
    }
    std::erase_if(motors_, [](const engine::Ref<AudioObject>& motor) {
        return !motor || !motor->mAudioSource;
    });
    while (motors_.size() < static_cast<std::size_t>(kMotorVoices)) {
        AudioObject* motor = audio->GetCustomAudio();
        if (!motor || !motor->mAudioSource) break;
        motor->mCurrentTime = kMotorLifetime;
        motor->gameObject().setActive(true);
        engine::AudioSource& source = *motor->mAudioSource;
        source.setClip(mMotorClip);
        source.setLoop(true);
        source.setSpatialBlend(0.0f);
        source.setVolume(0.0f);
        source.play();
        motors_.emplace_back(motor);
    }

    std::vector<std::pair<float, std::size_t>>& heard = heard_;
    heard.clear();
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        const RaceCar& car = cars_[i];
        if (car.mIsDeath || car.mIsOutofControl) continue;
        const float distance = i == 0 ? 0.0f : (car.mPosition - ear_).length();
        if (i == 0 ? hasEar_ : DistanceGain(distance) > 0.0f) heard.emplace_back(distance, i);
    }
    std::sort(heard.begin(), heard.end());
    const float duck = audio->DuckLevel();
    for (std::size_t k = 0; k < motors_.size(); ++k) {
        engine::AudioSource& source = *motors_[k]->mAudioSource;
        if (k >= heard.size()) {
            source.setVolume(0.0f);
            continue;
        }
        const auto [distance, car] = heard[k];
        const MotorLevel level = Motor(cars_[car].mSpeed, distance, car == 0);
        source.setPitch(level.pitch);
        source.setVolume(level.volume * duck);
    }
}

void RaceAudio::ReleaseMotors() {
    AudioManager* audio = AudioManager::mInstance;
    for (const engine::Ref<AudioObject>& motor : motors_) {
        if (motor && audio) audio->ReturnAudio(motor.get());
    }
    motors_.clear();
}
