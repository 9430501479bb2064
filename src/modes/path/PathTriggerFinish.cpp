// The finish line: the ranking of the cars by distance travelled, the finish rule that stops
// the race, and the fill of the rank list's rows.
#include "modes/path/PathTriggerFinish.h"

#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"
#include "ui/TrackRankList.h"

namespace {
constexpr const char* kFinishSequence = "PathTriggerFinish_Sequence";

GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

TrackRankList* RankList() {
    GamingPanel* gaming = Gaming();
    return gaming ? gaming->mTrackRankList.get() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

void OpenRankList() {
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("RankList");
    if (TrackRankList* list = RankList()) list->Open();
}

// The position of the greatest distance(i) for i below count; an entry wins only when strictly
// greater, so the earlier of equal ones (and the first entry, against a NaN) stays.
template <class Distance>
int Best(int count, Distance distance) {
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (distance(i) > distance(best)) best = i;
    }
    return best;
}
}  // namespace

void PathTriggerFinish::GetCurrentCarRank() {
    if (!mPathCarManager) return;
    for (const engine::Ref<PathPlayer>& car : mPathCarManager->mPathPlayerList) {
        if (!car) continue;
        mCurrentCarPointList.push_back(
            {car->mCarName, car->mDistanceTravelled, car->mCarGetScore, car->mCarKillNumber,
             car->mNationalFlagImage ? car->mNationalFlagImage->sprite() : engine::Sprite{}});
    }
    // Moved, not copied: the live ranks run this every frame, and long names live on the heap.
    while (!mCurrentCarPointList.empty()) {
        const int best = SortList(mCurrentCarPointList);
        mLastCarRank.push_back(std::move(mCurrentCarPointList[best]));
        mCurrentCarPointList.erase(mCurrentCarPointList.begin() + best);
    }
}

// Picks as GetCurrentCarRank does: the best of the cars left, taken out, again.
void PathTriggerFinish::RankCars(std::vector<int>& order) {
    order.clear();
    if (!mPathCarManager) return;
    const auto& cars = mPathCarManager->mPathPlayerList;
    mUnranked.clear();
    for (int k = 0; k < static_cast<int>(cars.size()); ++k) {
        if (const PathPlayer* car = cars[k].get())
            mUnranked.push_back({k, car->mDistanceTravelled});
    }
    while (!mUnranked.empty()) {
        const int best =
            Best(static_cast<int>(mUnranked.size()), [&](int i) { return mUnranked[i].mDistance; });
        order.push_back(mUnranked[best].mCar);
        mUnranked.erase(mUnranked.begin() + best);
    }
}

int PathTriggerFinish::SortList(const std::vector<PlayerResult>& list) {
    return Best(static_cast<int>(list.size()), [&](int i) { return list[i].mCurrentDis; });
}

// Armed by the finish camera cue; once the player is through, the line reacts to nothing.
void PathTriggerFinish::onTriggerEnter(engine::Collider& other) {
    if (!PathRace::FinishCueFired() || mIsFinish) return;
    if (other.gameObject().compareTag("Player")) {
        Finish();
    } else if (other.gameObject().compareTag("BigThing")) {
        if (engine::Transform* car = other.transform().parent())
            engine::destroy(&car->gameObject());
    }
}

void PathTriggerFinish::Finish() {
    engine::Tweens::killAll();
    // The list shows this ranking only: whatever an earlier reader left behind goes.
    mLastCarRank.clear();
    GetCurrentCarRank();
    // The interstitial waits for the rank list to close (TrackRankList): the finish and its
    // results are the player's to see.
    mIsFinish = true;

    engine::Tweens::kill(kFinishSequence);
    engine::sequence(*this)
        .setId(kFinishSequence)
        .appendCallback([this] {
            if (!mPathCarManager) return;
            for (const engine::Ref<PathPlayer>& car : mPathCarManager->mPathPlayerList)
                if (car) car->mSpeed = kFinishSpeed;
        })
        .appendInterval(kStopSeconds)
        .appendCallback([this] {
            PathRace::SetGameStart(false);
            ShowLastRank();
        })
        .appendInterval(kOpenListSeconds)
        .appendCallback([] { OpenRankList(); });
}

void PathTriggerFinish::ShowLastRank() {
    TrackRankList* list = RankList();
    if (!list) return;
    try {
        // The badge goes to the most kills of this ranking alone.
        mMvpKillKey = 0;
        mPlayerIndex = 0;
        const PathPlayer* player = mPathCarManager ? mPathCarManager->PlayerCar() : nullptr;
        for (std::size_t row = 0; row < list->mPlayerNameTextList.size(); ++row)
            FillRow(*list, row, player);
        if (const engine::Ref<engine::Image>& badge = list->mKillNumMaxImageList.at(mPlayerIndex))
            badge->gameObject().setActive(true);
        mPlayerIndex = 0;
        mLastCarRank.clear();
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("ShowLastRank : ") + error.what());
    }
}

void PathTriggerFinish::FillRow(TrackRankList& list, std::size_t row, const PathPlayer* player) {
    const PlayerResult& result = mLastCarRank.at(row);
    SetText(list.mPlayerNameTextList.at(row), result.mName);
    SetText(list.mPlayerScoreTextList.at(row),
            engine::formatN0(result.mCurrentScore + mRewardList.at(row)));
    if (row < list.mPlayerFlagImageList.size())
        if (const engine::Ref<engine::Image>& flag = list.mPlayerFlagImageList[row])
            flag->setSprite(result.mFlag);
    SetText(list.mPlayerKillTextList.at(row), std::to_string(result.mKillNumber));
    const bool isPlayer = player && result.mName == player->mCarName;
    if (isPlayer) mPlayerLastIndex = static_cast<int>(row);
    if (const engine::Ref<engine::Outline>& outline = list.mOuterFrameColorList.at(row))
        outline->setEnabled(isPlayer);
    if (result.mKillNumber > mMvpKillKey) {
        mMvpKillKey = result.mKillNumber;
        mPlayerIndex = static_cast<int>(row);
    }
}
