// The track's finish line: the finish rule, the ranking by waypoint progress and the fill of the
// rank list's rows.
#include "modes/track/TrackTriggerFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "modes/track/TrackCarManager.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackRaceRules.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"
#include "ui/TrackRankList.h"

namespace {
// Ends the race once, when a collider tagged Player enters, then ranks the cars and shows the
// result. GetCurrentCarRank gathers entries in mCurrentCarPointList and moves them, best first, to
// mLastCarRank; ShowLastRank writes those out and empties the list, so afterwards only
// mPlayerLastIndex still tells the player's place. RankCars gives the same order as indices but
// works on a local list, so it can be called without disturbing the stored results. Both rankings
// choose through Best, which keeps their handling of ties the same.
constexpr float kPoliceSpread = 2.0f;  // the blast's centre wanders this far either way
constexpr float kPoliceDepth = 2.0f;

GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

// A car without a path counts as standing at waypoint 0, so it is still ranked.
int CurrentPoint(const engine::Ref<engine::WaypointMover>& mover) {
    return mover ? mover->currentWaypoint() : 0;
}

// The player's waypoint counted in the opponents' waypoints, which are denser: waypoint p of
// the player's path stands level with waypoint ratio × p of theirs.
int PlayerPoint(const TrackPlayer& player) {
    // With a ratio of 3, a player at waypoint 10 counts as 30: ahead of an opponent at 29 and
    // level with one at 30.
    return player.mWaypointRatio * CurrentPoint(player.mTrackPath);
}

// The position of the greatest point(i) for i below count; an entry wins only when strictly
// greater, so the earlier of equal ones stays.
template <class Point>
int Best(int count, Point point) {
    // Points 5, 7, 7 give 1. A count of 0 also gives 0, which is no valid index then, so callers
    // must check for an empty list first.
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (point(i) > point(best)) best = i;
    }
    return best;
}

void SetText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t row,
             const std::string& value) {
    if (row < texts.size() && texts[row]) texts[row]->setText(value);
}
}  // namespace

TrackTriggerFinish* TrackTriggerFinish::mInstance = nullptr;

TrackTriggerFinish::TrackTriggerFinish() {
    mInstance = this;
}

TrackTriggerFinish::~TrackTriggerFinish() {
    // A newer instance may have taken the pointer over by now, and it must keep it.
    if (mInstance == this) mInstance = nullptr;
}

void TrackTriggerFinish::onTriggerEnter(engine::Collider& other) {
    // The flag stops a second collider of the car, or a second crossing, from running the finish
    // again.
    if (mIsFinish || !other.gameObject().compareTag("Player")) return;
    if (TrackCarManager::mInstance) TrackCarManager::mInstance->GameFinish();
    TrackRace::SetGameStart(false);
    engine::Log::info(kFinishLog);
    mIsFinish = true;
    for (const engine::Ref<engine::RigidBody>& police : mPoliceList) {
        if (!police) continue;
        // Each body gets its own centre below it, so they fly up and apart in different
        // directions. The centre is at most sqrt(4 + 4 + 4), about 3.5, from the body's position,
        // inside the blast radius of 5.
        const engine::Vec3 offset{engine::Random::range(-kPoliceSpread, kPoliceSpread),
                                  -kPoliceDepth,
                                  engine::Random::range(-kPoliceSpread, kPoliceSpread)};
        police->addExplosionForce(kPoliceForce, police->transform().position() + offset,
                                  kPoliceRadius, 1.0f);
    }
    // The cars have stopped: the ranking the list shows is final.
    mLastCarRank.clear();
    GetCurrentCarRank();
    ShowLastRank();
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("RankList");
}

void TrackTriggerFinish::GetCurrentCarRank() {
    const TrackCarManager* manager = TrackCarManager::mInstance;
    if (!manager) return;
    // Rows may already be there, since this method appends. The player's place is counted from
    // here: with 5 old rows and 7 when the player is taken out, it is 2, the third place.
    const std::size_t firstRow = mLastCarRank.size();
    if (const TrackPlayer* player = manager->mTrackPlayer.get())
        mCurrentCarPointList.push_back({player->mCarName, PlayerPoint(*player),
                                        player->mPlayerScore, player->mPlayerKillNumber});
    for (const engine::Ref<TrackPlayerOther>& other : manager->mTrackPlayerOtherList) {
        if (!other) continue;
        mCurrentCarPointList.push_back({other->mCarName, CurrentPoint(other->mTrackPath),
                                        other->mOtherPlayerScore, other->mOtherCarKillNumber});
    }
    // The player's entry is the first one in until it is taken out.
    int playerAt = manager->mTrackPlayer ? 0 : -1;
    // The list must be empty on entry for the player to be at 0, and this loop leaves it so.
    // Player 20 and opponents 30 and 20 come out as 30, player, 20: the player wins the tie by
    // being first in, and mPlayerLastIndex becomes 1. Without a player it keeps its former value.
    while (!mCurrentCarPointList.empty()) {
        const int best = SortList(mCurrentCarPointList);
        if (best == playerAt) {
            mPlayerLastIndex = static_cast<int>(mLastCarRank.size() - firstRow);
            playerAt = -1;
        } else if (best < playerAt) {
            --playerAt;
        }
        mLastCarRank.push_back(std::move(mCurrentCarPointList[static_cast<std::size_t>(best)]));
        mCurrentCarPointList.erase(mCurrentCarPointList.begin() + best);
    }
}

void TrackTriggerFinish::RankCars(std::vector<int>& order) const {
    order.clear();
    const TrackCarManager* manager = TrackCarManager::mInstance;
    if (!manager) return;
    struct Unranked {
        int car;
        int point;
    };
    const auto& others = manager->mTrackPlayerOtherList;
    std::vector<Unranked> left;
    left.reserve(others.size() + 1);  // one allocation a frame, not one per doubling
    if (const TrackPlayer* player = manager->mTrackPlayer.get())
        left.push_back({0, PlayerPoint(*player)});
    // An empty slot is skipped but keeps its number: with the second of three opponents gone, the
    // indices in use are 1 and 3.
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (others[i])
            left.push_back({static_cast<int>(i) + 1, CurrentPoint(others[i]->mTrackPath)});
    }
    while (!left.empty()) {
        const int best = Best(static_cast<int>(left.size()), [&](int i) { return left[i].point; });
        order.push_back(left[static_cast<std::size_t>(best)].car);
        // Erasing keeps the rest in order, which the tie rule needs; swapping in the last entry
        // would let a later car win a tie.
        left.erase(left.begin() + best);
    }
}

int TrackTriggerFinish::SortList(const std::vector<PlayerResult>& list) {
    return Best(static_cast<int>(list.size()),
                [&](int i) { return list[static_cast<std::size_t>(i)].mCurrentPoint; });
}

void TrackTriggerFinish::ShowLastRank() {
    GamingPanel* gaming = Gaming();
    TrackRankList* list = gaming ? gaming->mTrackRankList.get() : nullptr;
    if (list) {
        // Too few rows only costs the surplus cars their line, as SetText skips rows that do not
        // exist. Rows beyond the last car keep the text they had.
        if (list->mPlayerNameTextList.size() < mLastCarRank.size())
            engine::Log::warning("ShowLastRank: the rank list has " +
                                 std::to_string(list->mPlayerNameTextList.size()) + " rows for " +
                                 std::to_string(mLastCarRank.size()) + " cars");
        for (std::size_t row = 0; row < mLastCarRank.size(); ++row) {
            const PlayerResult& result = mLastCarRank[row];
            SetText(list->mPlayerNameTextList, row, result.mName);
            SetText(list->mPlayerScoreTextList, row, engine::formatGeneral(result.mCurrentScore));
            SetText(list->mPlayerKillTextList, row, std::to_string(result.mKillNumber));
        }
    }
    // Emptied even when there was no list to fill.
    mLastCarRank.clear();
}
