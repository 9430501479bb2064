// The rank list's double-reward step.
#include "ui/TrackRankList.h"

void TrackRankList::PlayDoubleRewardVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The rank list fills this in: doubles the race reward.
}
