// TrackSmallThingCreateor: while the race runs, spawns a traffic car and an obstacle ahead of the
// player at random moments, at least four seconds apart.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class TrackNormalCar;
class TrackPlayer;

class TrackSmallThingCreateor : public engine::Component {
  public:
    static constexpr float kSpawnGapSeconds = 4.0f;
    static constexpr int kSpawnChancePercent = 5;  // per frame once the gap has passed
    static constexpr float kSendAheadSeconds = 0.2f;
    // Traffic paths have this many waypoints to one of the player's path, and a new car is sent
    // this far ahead along its own path.
    static constexpr int kTrafficWaypointRatio = 10;
    static constexpr int kTrafficAheadWaypoints = 40;
    static constexpr int kThingAheadWaypoints = 4;  // along the player's path

    engine::Ref<TrackPlayer> mTrackPlayer;
    std::vector<engine::Prefab> mSmallCarTemplate;  // roots carry a TrackNormalCar
    float mLastSmallCarTime = 0.0f;
    float mWholeTime = 0.0f;
    float mCurrentSmallCarTime = 0.0f;
    std::vector<engine::Ref<TrackNormalCar>> mSmallCarList;
    std::vector<engine::Prefab> mSmallThingTemplate;
    std::vector<engine::Ref<engine::GameObject>> mSmallThingList;

    void GameStart();
    void createSmallCar();
    void createSmallThing();
    // Removes the spawned traffic cars and starts the gap again; obstacles stay.
    void ResetSmallCar();

  protected:
    void update() override;
};
