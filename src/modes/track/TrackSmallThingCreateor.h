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
    // A new car is sent, and an obstacle put, this many of the player's waypoints ahead of it
    // (in the traffic path's own waypoints: TrackPlayer::mWaypointRatio times as many).
    static constexpr int kAheadWaypoints = 4;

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
