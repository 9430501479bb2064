// The finish line's ranking of the cars by distance travelled.
#include "modes/path/PathTriggerFinish.h"

#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"

void PathTriggerFinish::GetCurrentCarRank() {
    if (!mPathCarManager) return;
    for (const engine::Ref<PathPlayer>& car : mPathCarManager->mPathPlayerList) {
        if (!car) continue;
        mCurrentCarPointList.push_back(
            {car->mCarName, car->mDistanceTravelled, car->mCarGetScore, car->mCarKillNumber});
    }
    while (!mCurrentCarPointList.empty()) {
        const int best = SortList(mCurrentCarPointList);
        mLastCarRank.push_back(mCurrentCarPointList[best]);
        mCurrentCarPointList.erase(mCurrentCarPointList.begin() + best);
    }
}

int PathTriggerFinish::SortList(const std::vector<PlayerResult>& list) {
    int best = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i].mCurrentDis > list[best].mCurrentDis) best = i;
    }
    return best;
}
