// The police dispatcher: the two pools, their dispatches, and the siren.
#include "modes/street/PoliceManager.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"

namespace {
constexpr float kSirenLifetime = 1000000.0f;
constexpr int kTier2From = 20;
constexpr int kTier3From = 40;

PlayerVehicles* GetawayCar() {
    return StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
}

template <class Pool>
int InPlay(const Pool& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(),
                                          [](const auto& car) { return car && car->mIsInUse; }));
}

// Takes the first idle car of exactly this level; when that tier is used up the result is null,
// even if cars of other tiers are idle.
template <class Pool>
auto* FirstFree(const Pool& pool, int level) {
    for (const auto& car : pool) {
        if (car && !car->mIsInUse && car->mLevel == level) return car.get();
    }
    // The cast gives both returns the same pointer type, which the deduced return type needs. Its
    // operand is not evaluated, so an empty pool is fine.
    return static_cast<decltype(pool.front().get())>(nullptr);
}

// The chase is on while the player drives a live car that no finish holds.
bool ChaseRunning(const PlayerVehicles& player) {
    return player.mIsControling && !player.mIsDead &&
           !(player.mRigidBody && player.mRigidBody->constraints() == engine::FreezeAll);
}
}  // namespace

PoliceManager* PoliceManager::mInstance = nullptr;

PoliceManager::PoliceManager() {
    mInstance = this;
}

PoliceManager::~PoliceManager() {
    // Clears the pointer only if it still names this object, so a manager destroyed after its
    // successor was built does not unregister the successor.
    if (mInstance == this) mInstance = nullptr;
}

// Blocks up to 19 give level 1, 20 to 39 level 2, and 40 onward level 3.
int PoliceManager::PoliceLevel(int block_index) {
    if (block_index < kTier2From) return 1;
    if (block_index < kTier3From) return 2;
    return 3;
}

int PoliceManager::CurrentLevel() const {
    return PoliceLevel(StreeManager::mInstance ? StreeManager::mInstance->mIndex : 0);
}

// Without a street the limit is 0, and since the dispatches test for count >= limit, no car is
// sent.
int PoliceManager::PoliceLimit() const {
    return StreeManager::mInstance ? StreeManager::mInstance->GetCurrentStreePoliceNumber() : 0;
}

VehiclePolice* PoliceManager::GetUnUseChasePolice() const {
    return FirstFree(mPoliceList, CurrentLevel());
}

VehiclePolice2* PoliceManager::GetUnUseBlockPolice() const {
    return FirstFree(mPolice2List, CurrentLevel());
}

int PoliceManager::GetChasePoliceNumber() const {
    return InPlay(mPoliceList);
}

int PoliceManager::GetBlockPoliceNumber() const {
    return InPlay(mPolice2List);
}

int PoliceManager::GetPoliceNumber() const {
    return GetChasePoliceNumber() + GetBlockPoliceNumber();
}

// Also true when no police car is in play at all, so a caller that means "all spun out" has to
// check the count as well.
bool PoliceManager::IsAllPoliceOutControl() const {
    auto driving = [](const auto& car) { return car && car->mIsInUse && !car->mIsOutofControl; };
    return std::none_of(mPoliceList.begin(), mPoliceList.end(), driving) &&
           std::none_of(mPolice2List.begin(), mPolice2List.end(), driving);
}

void PoliceManager::CheckPolicePosition() {
    auto check = [](PoliceVehicle* car) {
        if (car && car->transform().position().y < PoliceVehicle::kFallenHeight)
            car->TakeOutOfPlay();
    };
    for (const auto& car : mPoliceList)
        check(car.get());
    for (const auto& car : mPolice2List)
        check(car.get());
}

void PoliceManager::ResetPolice() {
    for (const auto& car : mPoliceList) {
        if (car) car->TakeOutOfPlay();
    }
    for (const auto& car : mPolice2List) {
        if (car) car->TakeOutOfPlay();
    }
    if (mAudioSource && mAudioSource->mAudioSource) mAudioSource->mAudioSource->stop();
}

void PoliceManager::TryToCreatChasePolice() {
    // Fallen cars are taken out before counting, so they do not use up the limit.
    CheckPolicePosition();
    if (GetPoliceNumber() >= PoliceLimit()) return;
    VehiclePolice* car = GetUnUseChasePolice();
    if (!car) return;
    const auto now = static_cast<float>(engine::Time::time());
    if (now - mLastCreateChaseTime < kDispatchGap) return;
    PlayerVehicles* player = GetawayCar();
    if (!player) return;
    // The time is noted after every test has passed, so a failed attempt does not start the gap
    // and the next call may try again at once. Road-block cars keep a separate time, so one kind
    // does not delay the other.
    mLastCreateChaseTime = now;
    // Uses the player's limit at this moment, boost or slowdown included; this method does not
    // follow later changes to it.
    car->mMaxSpeed = player->mMaxSpeed * kChaseSpeedFactor;
    car->UsePoliceVehicle();
    // The place is set last, so it stands whatever UsePoliceVehicle() does to the position.
    car->transform().setPosition(player->transform().position() - engine::Vec3{0, 0, kChaseBehind});
}

void PoliceManager::TryToCreatBlockPolice() {
    CheckPolicePosition();
    if (GetPoliceNumber() >= PoliceLimit()) return;
    VehiclePolice2* car = GetUnUseBlockPolice();
    if (!car) return;
    const auto now = static_cast<float>(engine::Time::time());
    if (now - mLastCreateBlockTime < kDispatchGap) return;
    PlayerVehicles* player = GetawayCar();
    if (!player) return;
    mLastCreateBlockTime = now;
    car->UsePoliceVehicle();
    car->transform().setPosition(player->transform().position() + engine::Vec3{0, 0, kBlockAhead});
}

// Only looks: it removes no fallen cars, ignores the dispatch gap and does not put the car in
// play. The caller must do that, or the next call can return the same car.
VehiclePolice* PoliceManager::TryToCreatPolice3() {
    if (GetPoliceNumber() >= PoliceLimit()) return nullptr;
    return GetUnUseChasePolice();
}

void PoliceManager::start() {
    if (!mAudioSource && AudioManager::mInstance)
        mAudioSource = AudioManager::mInstance->GetCustomAudio();
    if (!mAudioSource) return;
    mAudioSource->mCurrentTime = kSirenLifetime;
    mAudioSource->transform().setParent(&transform(), false);
    mAudioSource->transform().setLocalPosition({});
    mAudioSource->gameObject().setActive(true);
    if (engine::AudioSource* source = mAudioSource->mAudioSource.get()) {
        source->setLoop(true);
        source->setClip(mLoopClip);
        // Its volume already says how near the police are.
        source->setSpatialBlend(0.0f);
    }
}

void PoliceManager::onDestroy() {
    if (mAudioSource && AudioManager::mInstance)
        AudioManager::mInstance->ReturnAudio(mAudioSource.get());
}

void PoliceManager::PlayAlarm() {
    // update() calls this every frame, and the test keeps the loop from starting over each time.
    if (mAudioSource && mAudioSource->mAudioSource && !mAudioSource->mAudioSource->isPlaying())
        mAudioSource->mAudioSource->play();
}

float PoliceManager::SirenVolume(float d) {
    if (d >= kSirenReach) return 0.0f;
    if (d <= kSirenFull) return 1.0f;
    // Rises in a straight line from 0.1 just inside the reach to 1 at the full-volume distance, so
    // halfway between them it is 0.55. At the reach itself it drops to 0, which update() takes as
    // the sign to stop.
    return 0.1f + 0.9f * (kSirenReach - d) / (kSirenReach - kSirenFull);
}

// Distance is measured along the street alone, ahead or behind alike, and cars that have spun out
// still count. With no car nearer than kNoPoliceDistance the level is left as passed in, so the
// caller must give it a starting value.
float PoliceManager::NearestPoliceDistance(const PlayerVehicles& player, int& level) const {
    float nearest = kNoPoliceDistance;
    const float z = player.transform().position().z;
    auto look = [&](const PoliceVehicle* car) {
        if (!car || !car->mIsInUse) return;
        const float d = std::fabs(car->transform().position().z - z);
        // On a tie the car seen first keeps its place, and the chase pool is searched first.
        if (d >= nearest) return;
        nearest = d;
        level = car->mLevel;
    };
    for (const auto& car : mPoliceList)
        look(car.get());
    for (const auto& car : mPolice2List)
        look(car.get());
    return nearest;
}

void PoliceManager::update() {
    if (!mAudioSource || !mAudioSource->mAudioSource) return;
    engine::AudioSource& siren = *mAudioSource->mAudioSource;
    const PlayerVehicles* player = GetawayCar();
    int level = 1;
    // A wreck, a finish or the bank ends the chase, and the siren with it.
    const float volume =
        player && ChaseRunning(*player) ? SirenVolume(NearestPoliceDistance(*player, level)) : 0.0f;
    // Stops the loop instead of playing it silently; PlayAlarm() starts it again when a car comes
    // within reach.
    if (volume <= 0.0f) {
        if (siren.isPlaying()) siren.stop();
        return;
    }
    PlayAlarm();
    siren.setVolume(volume);
    // Levels count from 1 and the pitches from 0. A level with no pitch of its own leaves the
    // pitch as it was.
    if (level >= 1 && level <= static_cast<int>(mTierPitch.size()))
        siren.setPitch(mTierPitch[static_cast<std::size_t>(level - 1)]);
}
