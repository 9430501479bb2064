// The rank list: the turning light and the player's pulsing row while it shows, and the
// collect and double-reward payouts.
#include "ui/TrackRankList.h"

#include <cmath>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathTriggerFinish.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
constexpr const char* kTwinkleId = "StartTwinkle";
constexpr float kLightStepDegrees = -2.0f;  // per frame
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.5f;

PathTriggerFinish* Finish() {
    return PathCarManager::mInstance ? PathCarManager::mInstance->mPathTriggerFinish.get()
                                     : nullptr;
}

// Account values are ints: the sums stored here stop at the ends of their range.
void SaveAccountInt(DataManager& data, std::string_view key, int value) {
    data.AddData(key, std::to_string(value), "");
    data.SaveDataItem("Account", "Account.dat");
}

// The reward of the player's rank plus its score, truncated toward zero.
long long RaceGain() {
    const PathPlayer* player = PathRace::PlayerCar();
    if (!player) return 0;
    float reward = 0.0f;
    const PathTriggerFinish* finish = Finish();
    const auto rank = static_cast<std::size_t>(player->mLastRank);
    if (finish && player->mLastRank >= 0 && rank < finish->mRewardList.size())
        reward = finish->mRewardList[rank];
    else
        engine::Log::warning("OnClickCollect: no reward for rank " +
                             std::to_string(player->mLastRank));
    const double gain = static_cast<double>(reward) + player->mCarGetScore;
    return std::isfinite(gain) ? engine::truncToInt(gain) : 0;
}
}  // namespace

void TrackRankList::onEnable() {
    mIsCollected = false;
}

void TrackRankList::Open() {
    gameObject().setActive(true);
    mIsCollected = false;
    mIsStartTwinkle = true;
}

void TrackRankList::update() {
    const PathTriggerFinish* finish = Finish();
    if (!finish || !finish->mIsFinish || !mIsStartTwinkle) return;
    if (mLightShow) mLightShow->transform().rotate({0, 0, kLightStepDegrees});
    if (!mIsTweenUp) return;
    mIsTweenUp = false;
    if (finish->mPlayerLastIndex > kLastPulsedRow) return;
    StartTwinkle(finish->mPlayerLastIndex);
}

void TrackRankList::StartTwinkle(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (row < 0 || index >= mAllRankImageList.size() || !mAllRankImageList[index]) return;
    engine::Transform& image = mAllRankImageList[index]->transform();
    engine::Tweens::kill(kTwinkleId);
    const engine::Vec3 big{kPulseScale, kPulseScale, kPulseScale};
    engine::sequence(*this)
        .setId(kTwinkleId)
        .append(
            engine::tweenLocalScale(image, big, kPulseHalfSeconds).setEase(engine::Ease::Linear))
        .append(engine::tweenLocalScale(image, engine::Vec3::one(), kPulseHalfSeconds)
                    .setEase(engine::Ease::Linear))
        .appendCallback([this] { mIsTweenUp = true; });
}

void TrackRankList::OnClickCollect() {
    Collect(1);
}

void TrackRankList::OnClickDoubleReward() {
    if (mIsCollected) return;
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("DoubleReward_vide_open");
    if (AdManager::mInstance)
        AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::DoubelReward);
}

void TrackRankList::PlayDoubleRewardVideoSuccess([[maybe_unused]] const std::string& msg) {
    Collect(2);
}

void TrackRankList::Collect(int multiplier) {
    DataManager* data = DataManager::mInstance;
    if (mIsCollected || !data) return;
    mIsCollected = true;
    SaveAccountInt(*data, "Account.GameLevel",
                   engine::saturatingAdd(data->GetAccountInt("Account.GameLevel"), 1));
    mIsStartTwinkle = false;
    SaveAccountInt(
        *data, "Account.Money",
        engine::saturatingAdd(data->GetAccountInt("Account.Money"), RaceGain() * multiplier));
    HomePanel* home = PathRace::Home();
    if (home) home->UpdateProfile();
    if (PathCarManager::mInstance) PathCarManager::mInstance->ResetGame();
    for (const engine::Ref<engine::Image>& badge : mKillNumMaxImageList)
        if (badge) badge->gameObject().setActive(false);
    if (home) home->OnSetTrigger("ShowPanel");
    if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
        MainUI::mInstance->mGamingPanel->OnSetTrigger("HidePanel");
}
