// PathTriggerFinish: the finish line of a level. It ranks the cars by distance travelled, every
// frame for the in-race display and once when the player crosses it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class PathCarManager;

class PathTriggerFinish : public engine::Component {
  public:
    struct PlayerResult {
        std::string mName;
        float mCurrentDis = 0.0f;
        float mCurrentScore = 0.0f;
        int mKillNumber = 0;
    };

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
    // The index of the greatest mCurrentDis; an entry wins only when strictly greater.
    static int SortList(const std::vector<PlayerResult>& list);
};
