// The rank list: the turning light and the player's pulsing row while it shows, its offer, the
// collect and double-reward payouts, and what follows them (the count-up, the interstitial).
#include "ui/TrackRankList.h"

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/MoneyCountUp.h"
#include "ui/kit/UiKit.h"

namespace {
// Runs the list from its opening to the payout. Open switches it on and raises mIsStartTwinkle,
// which lets update turn the light and start pulses once the race is finished. Both reward buttons
// lead to Collect, the double one only after its video succeeds, and mIsCollected lets a showing
// pay once. Collect stores the level and the money, resets the race, swaps the panels and leaves
// the count-up and the interstitial to AfterCollect.
constexpr const char* kTwinkleId = "StartTwinkle";
constexpr float kLightStepDegrees = -2.0f;  // per frame
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.5f;

// Account values are ints: the sums stored here stop at the ends of their range.
void SaveAccountInt(DataManager& data, std::string_view key, int value) {
    data.AddData(key, std::to_string(value), "");
    data.SaveDataItem("Account", "Account.dat");
}
}  // namespace

void TrackRankList::onEnable() {
    mIsCollected = false;
    ShowRowsOfRace();
}

void TrackRankList::ShowRowsOfRace() {
    const CurrentRace* race = CurrentRace::Get();
    if (!race) return;
    for (std::size_t row = 0; row < mAllRankImageList.size(); ++row) {
        // Row indices start at 0: with 10 rows and 6 cars, rows 0 to 5 are shown and 6 to 9
        // hidden. Empty entries are skipped.
        if (mAllRankImageList[row])
            mAllRankImageList[row]->gameObject().setActive(static_cast<int>(row) <
                                                           race->CarCount());
    }
}

void TrackRankList::Open() {
    gameObject().setActive(true);
    // Cleared here as well as in onEnable, so the reward is open again even if the object was
    // already active.
    mIsCollected = false;
    mIsStartTwinkle = true;
    const CurrentRace* race = CurrentRace::Get();
    if (mOfferText && race)
        mOfferText->setText(
            UiKit::Term("rank_offer", engine::formatN0(static_cast<double>(race->CollectGain()))));
}

void TrackRankList::update() {
    const CurrentRace* race = CurrentRace::Get();
    if (!race || !race->IsFinish() || !mIsStartTwinkle) return;
    // The step is per frame and not scaled by time: at 60 frames a second the light turns 120
    // degrees a second.
    if (mLightShow) mLightShow->transform().rotate({0, 0, kLightStepDegrees});
    if (!mIsTweenUp) return;
    // Lowered while a pulse runs and raised again by the sequence's last callback, so one pulse
    // follows another instead of a new one starting every frame.
    mIsTweenUp = false;
    const int row = race->PlayerRow();
    // Rows 0 to 8 may pulse.
    if (row > kLastPulsedRow) return;
    StartTwinkle(row);
}

void TrackRankList::StartTwinkle(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (row < 0 || index >= mAllRankImageList.size() || !mAllRankImageList[index]) return;
    engine::Transform& image = mAllRankImageList[index]->transform();
    // The shared id ends a pulse that is still running, so two sequences never scale rows at the
    // same time.
    engine::Tweens::kill(kTwinkleId);
    const engine::Vec3 big{kPulseScale, kPulseScale, kPulseScale};
    // Half a second up to 1.1 and half a second back to 1, so a full pulse takes one second and
    // ends at the row's normal size.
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
    // mIsCollected is only read here, not set: nothing is paid until the video succeeds, and the
    // plain collect button still works until then.
    if (mIsCollected) return;
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("DoubleReward_vide_open");
    if (AdManager::mInstance)
        AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::DoubelReward);
}

void TrackRankList::PlayDoubleRewardVideoSuccess([[maybe_unused]] const std::string& msg) {
    // Goes through the same check as the plain button, so a video that ends after a collect adds
    // nothing.
    Collect(2);
}

void TrackRankList::Collect(int multiplier) {
    DataManager* data = DataManager::mInstance;
    if (mIsCollected || !data) return;
    // Set before anything is paid, so a repeated call returns above. A missing DataManager returns
    // earlier still and leaves the reward open.
    mIsCollected = true;
    // Taken before the payout, as the count-up needs the old balance to start from.
    const long long before = data->GetAccountInt("Account.Money");
    SaveAccountInt(*data, "Account.GameLevel",
                   engine::saturatingAdd(data->GetAccountInt("Account.GameLevel"), 1));
    mIsStartTwinkle = false;
    CurrentRace* race = CurrentRace::Get();
    // Read before ResetGame below, while the race still holds its result. With no race the level
    // still rises but the gain is 0.
    const long long gain = race ? race->CollectGain() : 0;
    // A balance of 1000 and a gain of 300 doubled store 1600. The product is made in long long,
    // and the sum stops at the ends of the int range.
    SaveAccountInt(*data, "Account.Money",
                   engine::saturatingAdd(data->GetAccountInt("Account.Money"), gain * multiplier));
    HomePanel* home = MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
    // Follows both saves, so the profile is refreshed from the new level and money.
    if (home) home->UpdateProfile();
    if (race) race->ResetGame();
    // Badges and outlines belong to this result and are cleared so the next race's list starts
    // plain.
    for (const engine::Ref<engine::Image>& badge : mKillNumMaxImageList)
        if (badge) badge->gameObject().setActive(false);
    for (const engine::Ref<engine::Outline>& outline : mOuterFrameColorList)
        if (outline) outline->setEnabled(false);
    if (home) home->OnSetTrigger("ShowPanel");
    if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
        MainUI::mInstance->mGamingPanel->OnSetTrigger("HidePanel");
    AfterCollect(before);
}

void TrackRankList::AfterCollect(long long before) {
    HomePanel* home = MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
    DataManager* data = DataManager::mInstance;
    if (home && home->mMoneyText && data) {
        // Read back from the account, not worked out from the gain, so a sum that stopped at the
        // int limit counts up to what is really held.
        const long long after = data->GetAccountInt("Account.Money");
        const engine::UiRect list = engine::RectTransform::of(gameObject()).screenRect();
        // No count-up when the balance did not move, as with a gain of 0. The list's centre on the
        // screen is passed along with the two amounts.
        if (after != before) MoneyCountUp::Of(*home->mMoneyText).Play(before, after, list.center());
    }
    // Never over the finish or the list: the player has seen the result and moved on.
    if (AdManager::mInstance) AdManager::mInstance->ShowInterstitials();
}
