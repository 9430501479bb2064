// The traffic and obstacle spawner: when to spawn, and where the new car and obstacle go.
#include "modes/track/TrackSmallThingCreateor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "modes/track/TrackNormalCar.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackRaceRules.h"

namespace {
// Spawns traffic and obstacles in pairs while the race flag is set. update() measures time from
// GameStart, and once the gap has passed a random draw per frame decides when createSmallCar and
// createSmallThing run. Both pick a random template and do nothing when there is none. A new car
// starts moving at once and is sent ahead of the player a moment later, whereas an obstacle is put
// at its waypoint directly.
template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}
}  // namespace

// A restart needs ResetSmallCar as well, because the last spawn time counts from this origin: left
// at 60, it would hold back spawning until 64 seconds into the new race.
void TrackSmallThingCreateor::GameStart() {
    mWholeTime = static_cast<float>(engine::Time::time());
}

void TrackSmallThingCreateor::update() {
    if (!TrackRace::IsGameStart()) return;
    const float t = static_cast<float>(engine::Time::time()) - mWholeTime;
    mCurrentSmallCarTime = t;
    // The first pair can come just after 4 seconds. The draw gives 0 to 99 and passes on 95 to 99,
    // so at 60 frames a second the wait beyond the gap averages about a third of a second.
    if (t > mLastSmallCarTime + kSpawnGapSeconds &&
        engine::Random::range(0, 100) >= 100 - kSpawnChancePercent) {
        // Set before spawning, so a failed spawn also waits out the gap instead of being tried
        // again next frame.
        mLastSmallCarTime = t;
        createSmallCar();
        createSmallThing();
    }
}

void TrackSmallThingCreateor::createSmallCar() {
    const engine::Prefab* prefab = Pick(mSmallCarTemplate);
    if (!prefab || !*prefab) return;
    engine::GameObject* object = prefab->instantiate();
    auto* car = object->getComponent<TrackNormalCar>();
    if (!car) {
        engine::destroy(object);
        return;
    }
    const engine::Vec2 band = mTrackPlayer ? mTrackPlayer->mMoveLimitX : engine::Vec2{};
    car->mXOffset = engine::Random::range(band.x, band.y);
    if (car->mRigidbody) car->mRigidbody->transform().setLocalPosition({car->mXOffset, 0.0f, 0.0f});
    object->setActive(true);
    mSmallCarList.emplace_back(car);
    if (car->mTrackPath) car->mTrackPath->startMove();

    // ResetSmallCar may destroy the car before the interval ends, so the callback holds a Ref and
    // tests it.
    engine::Ref<TrackNormalCar> spawned = car;
    engine::sequence(*this).appendInterval(kSendAheadSeconds).appendCallback([this, spawned] {
        // A car knocked out meanwhile stays where it was hit.
        if (!spawned || spawned->mIsDead || !spawned->mTrackPath || !mTrackPlayer ||
            !mTrackPlayer->mTrackPath)
            return;
        engine::WaypointMover& mover = *spawned->mTrackPath;
        // Read when the callback runs, so the player's progress during the interval counts. With
        // the player at waypoint 10 and a ratio of 3, the car goes to 3 * (10 + 4) = 42.
        const int p = mTrackPlayer->mTrackPath->currentWaypoint();
        // Close to the end of the player's path this runs past the traffic path's last
        // waypoint: the car then waits there.
        mover.goToWaypoint(
            mover.nearestWaypoint(mTrackPlayer->mWaypointRatio * (p + kAheadWaypoints)));
    });
}

void TrackSmallThingCreateor::createSmallThing() {
    const engine::Prefab* prefab = Pick(mSmallThingTemplate);
    engine::WaypointMover* path = mTrackPlayer ? mTrackPlayer->mTrackPath.get() : nullptr;
    if (!prefab || !*prefab || !path) return;
    // This index is on the player's own path, so no ratio applies.
    const int index = path->nearestWaypoint(path->currentWaypoint() + kAheadWaypoints);
    const engine::GameObject* waypoint = path->waypoint(index);
    if (!waypoint) return;
    const engine::Vec2 band = mTrackPlayer->mMoveLimitX;
    const float r1 = engine::Random::range(band.x, band.y);
    const float r2 = engine::Random::range(band.x, band.y);
    engine::GameObject* thing = prefab->instantiate();
    thing->transform().setPosition(waypoint->transform().position() + engine::Vec3{r1, 0.0f, r2});
    thing->setActive(true);
    mSmallThingList.emplace_back(thing);
}

void TrackSmallThingCreateor::ResetSmallCar() {
    mLastSmallCarTime = 0.0f;
    for (const engine::Ref<TrackNormalCar>& car : mSmallCarList)
        if (car) engine::destroy(&car->gameObject());
    mSmallCarList.clear();
}
