// TrackTriggerFinish: the finish line of the track race. The player's car crossing it stops the
// race, blows the police bodies at the line apart, ranks the cars by how far along their paths
// they are, fills the rank list and opens it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

class TrackTriggerFinish : public engine::Component {
  public:
    struct PlayerResult {
        std::string mName;
        // The car's current waypoint; the player's counted in the opponents' waypoints
        // (TrackPlayer::mWaypointRatio).
        int mCurrentPoint = 0;
        float mCurrentScore = 0.0f;
        int mKillNumber = 0;
    };

    static constexpr const char* kFinishLog = "游戏结束";
    static constexpr float kPoliceForce = 1000.0f;
    static constexpr float kPoliceRadius = 5.0f;

    static TrackTriggerFinish* mInstance;

    std::vector<engine::Ref<engine::RigidBody>> mPoliceList;
    bool mIsFinish = false;
    std::vector<PlayerResult> mCurrentCarPointList;
    std::vector<PlayerResult> mLastCarRank;  // first place first; ShowLastRank empties it
    // Money per rank position, first place first, paid with the player's score on collect.
    std::vector<float> mRewardList;
    // The player's position in the last ranking made.
    int mPlayerLastIndex = 0;

    TrackTriggerFinish();
    ~TrackTriggerFinish() override;

    // Appends the ranking of the manager's cars to mLastCarRank: the player first, then the
    // opponents, best placed taken out first.
    void GetCurrentCarRank();
    // The same ranking as the cars' indices (0 the player, 1 + i opponent i), into order.
    void RankCars(std::vector<int>& order) const;
    // The index of the greatest mCurrentPoint; an entry wins only when strictly greater.
    static int SortList(const std::vector<PlayerResult>& list);
    // Writes mLastCarRank into the rank list's rows and empties it.
    void ShowLastRank();

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
