// TrackCarManager: runs the track race of its scene. It records where every car starts, starts
// the opponents, the player and the traffic spawner together, stops every car at the finish and
// puts them back for the next race. It is the current race while it exists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class TrackCurrentRace;
class TrackOtherCarManager;
class TrackPlayer;
class TrackPlayerOther;
class TrackSmallThingCreateor;
class TrackTriggerFinish;

class TrackCarManager : public engine::Component {
  public:
    static TrackCarManager* mInstance;

    engine::Ref<TrackPlayer> mTrackPlayer;
    engine::Vec3 mTrackPlayerPos;  // world, recorded before the first frame
    engine::Ref<TrackOtherCarManager> mTrackOtherCarManager;
    std::vector<engine::Ref<TrackPlayerOther>> mTrackPlayerOtherList;
    std::vector<engine::Vec3> mStartCarPosList;  // world, in the order of mTrackPlayerOtherList
    engine::Ref<TrackTriggerFinish> mTrackTriggerFinish;
    engine::Ref<TrackSmallThingCreateor> mTrackSmallThingCreator;
    // Run after the interface has put the race back to its start (a new try, or the next level
    // after collect): the scene takes the track for the account's level from here.
    std::function<void()> mOnResetGame;
    // The course's number in the game, from 1, which keys the player's best-run ghost; 0: a
    // course that keeps no ghost.
    int mGhostCourse = 0;

    TrackCarManager();
    ~TrackCarManager() override;

    void GameStart();
    void GameFinish();
    // Every car back on its start; the finish line is open again for the next race.
    void GameReset();

  protected:
    void start() override;

  private:
    std::unique_ptr<TrackCurrentRace> mCurrentRace;
};
