// The track race's start, finish and reset of every car, and its place as the current race.
#include "modes/track/TrackCarManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/paths/WaypointMover.h"
#include "modes/track/TrackCurrentRace.h"
#include "modes/track/TrackOtherCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackSmallThingCreateor.h"
#include "modes/track/TrackTriggerFinish.h"

namespace {
// Remembers where the cars stood when start() ran and puts them back there in GameReset, so
// start() has to come first. GameStart sets off the opponents, then the player, then stamps the
// traffic spawner with the current time; GameFinish only stops the path movers. The race object
// made in the constructor works on this manager through a reference.
constexpr engine::Vec3 kPlayerStartEuler{0.0f, 180.0f, 0.0f};
}  // namespace

TrackCarManager* TrackCarManager::mInstance = nullptr;

TrackCarManager::TrackCarManager() : mCurrentRace(std::make_unique<TrackCurrentRace>(*this)) {
    mInstance = this;
    CurrentRace::Register(*mCurrentRace);
}

TrackCarManager::~TrackCarManager() {
    // Another manager may have taken the pointer since, and its entry must survive this one's end.
    if (mInstance == this) mInstance = nullptr;
}

void TrackCarManager::start() {
    if (mTrackPlayer) mTrackPlayerPos = mTrackPlayer->transform().position();
    mStartCarPosList.clear();
    // An empty slot still gets an entry, a zero position, so that both lists keep the same index
    // for the same car.
    for (const engine::Ref<TrackPlayerOther>& other : mTrackPlayerOtherList)
        mStartCarPosList.push_back(other ? other->transform().position() : engine::Vec3{});
}

void TrackCarManager::GameStart() {
    for (const engine::Ref<TrackPlayerOther>& other : mTrackPlayerOtherList)
        if (other) other->GameStart();
    if (mTrackPlayer) mTrackPlayer->GameStart();
    if (mTrackSmallThingCreator)
        mTrackSmallThingCreator->mWholeTime = static_cast<float>(engine::Time::time());
}

void TrackCarManager::GameFinish() {
    if (mTrackPlayer && mTrackPlayer->mTrackPath) mTrackPlayer->mTrackPath->stop();
    for (const engine::Ref<TrackPlayerOther>& other : mTrackPlayerOtherList)
        if (other && other->mTrackPath) other->mTrackPath->stop();
}

// The player's path mover is not reset here: TrackCurrentRace::ResetGame does that just before it
// calls this.
void TrackCarManager::GameReset() {
    if (mTrackPlayer) {
        mTrackPlayer->transform().setPosition(mTrackPlayerPos);
        mTrackPlayer->transform().setLocalEulerAngles(kPlayerStartEuler);
    }
    for (std::size_t i = 0; i < mTrackPlayerOtherList.size(); ++i) {
        TrackPlayerOther* other = mTrackPlayerOtherList[i].get();
        if (!other) continue;
        // The mover goes first, so that the recorded position written next is the one that holds.
        if (other->mTrackPath) other->mTrackPath->resetToStart();
        // A car added to the list after start() has no recorded position and stays where it is
        // after the mover's reset.
        if (i < mStartCarPosList.size()) other->transform().setPosition(mStartCarPosList[i]);
        other->transform().setLocalEulerAngles(engine::Vec3::zero());
    }
    if (mTrackTriggerFinish) mTrackTriggerFinish->mIsFinish = false;
}
