// PathTriggerFinish: the finish line of a level. It ranks the cars by distance travelled, every
// frame for the in-race display and once when the player crosses it; then it stops the race and
// fills and opens the end-of-race rank list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Collider;
}

class PathCarManager;
class PathPlayer;
class TrackRankList;

class PathTriggerFinish : public engine::Component {
  public:
    struct PlayerResult {
        std::string mName;
        float mCurrentDis = 0.0f;
        float mCurrentScore = 0.0f;
        int mKillNumber = 0;
        engine::Sprite mFlag;  // its car's flag, for the rank list
    };

    // Every car runs at this speed, metres per second, from the player's finish until the stop.
    static constexpr float kFinishSpeed = 10.0f;
    static constexpr float kStopSeconds = 2.0f;
    static constexpr float kOpenListSeconds = 0.1f;  // after the stop

    engine::Ref<PathCarManager> mPathCarManager;
    bool mIsFinish = false;
    std::vector<PlayerResult> mCurrentCarPointList;
    std::vector<PlayerResult> mLastCarRank;  // greatest distance first; its readers empty it
    int mMvpKillKey = 0;
    std::vector<float> mRewardList;  // money per rank position, first place first
    int mPlayerIndex = 0;
    int mPlayerLastIndex = 0;
    std::vector<std::string> mLastNameSortList;
    float mPlayerGetTotalMoney = 0.0f;

    // Appends the current ranking of the manager's cars to mLastCarRank.
    void GetCurrentCarRank();
    // The same ranking as the cars' indices in the manager's list, into order (the live ranks
    // read it every frame: nothing is copied).
    void RankCars(std::vector<int>& order);
    // The index of the greatest mCurrentDis; an entry wins only when strictly greater.
    static int SortList(const std::vector<PlayerResult>& list);
    // Fills the rank list's rows from mLastCarRank and empties it; a failure is logged and
    // leaves the ranking in place.
    void ShowLastRank();

  protected:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    // The player has crossed the line: the final ranking, the interstitial, the stop, the list.
    void Finish();
    void FillRow(TrackRankList& list, std::size_t row, const PathPlayer* player);

    struct Unranked {
        int mCar;  // index in the manager's list
        float mDistance;
    };
    std::vector<Unranked> mUnranked;  // scratch of RankCars: the cars not yet placed
};
