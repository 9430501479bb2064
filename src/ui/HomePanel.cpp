// The home panel: profile, start countdown, garage and settings buttons, get-money video, and
// the countdown's hand-over to the current race (names, then its start).
#include "ui/HomePanel.h"

#include <cmath>
#include <utility>

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "race/RaceAudio.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/SettingPanel.h"

namespace {
// Runs the home screen's buttons and figures, reading the balance, level and vehicle from
// DataManager and the vehicle's pictures from the garage's cards. A start press sets mIsClick;
// from then on update launches one-second steps, with mIsCount keeping them from overlapping,
// until mRemainTime reaches 0. "GO!" then shows while a delayed call waits to name the cars, start
// the race and reset the counter. Separately, a rewarded video pays a bonus based on the garage's
// dearest owned vehicle.
constexpr float kCountDownStepSeconds = 1.0f;
constexpr float kGoSeconds = 0.5f;  // "GO!" stays this long before the race runs
constexpr float kMoneyCountUpSeconds = 5.0f;
constexpr float kGetMoneyShare = 0.25f;
// Identifies the delayed call, so that OnClickStart can tell whether "GO!" is still showing.
constexpr const char* kHideCountDownCall = "HideTimeCountDownPanel";
constexpr const char* kMoneyTweenId = "HomeMoneyCountUp";
constexpr const char* kDefaultPlayerName = "Player";
constexpr int kOpponentNames = 15;

// One step of the countdown: a second, then one less to show.
engine::Coroutine CountDownStep(HomePanel* self) {
    // Closes the gate that update tests each frame; left open, every frame would start another
    // step and the count would race down.
    self->mIsCount = false;
    if (self->mRemainTime > 0) RaceAudio::PlayFlat(RaceAudio::Cue::Beep);
    co_await engine::WaitForSeconds{kCountDownStepSeconds};
    self->mRemainTime -= 1;
    // At 0 this call clears mIsClick, so reopening the gate below starts no further step and
    // merely readies the next countdown.
    self->StartCountDown();
    self->mIsCount = true;
}

// Null when there is no main interface or it has no garage yet, so callers test the result.
GaragePanel* Garage() {
    return MainUI::mInstance ? MainUI::mInstance->mGaragePanel.get() : nullptr;
}
}  // namespace

void HomePanel::start() {
    UpdateProfile();
}

void HomePanel::UpdateProfile() {
    DataManager* data = DataManager::mInstance;
    if (!data) return;
    if (mMoneyText) mMoneyText->setText(engine::formatN0(data->GetAccountInt("Account.Money")));
    // The path race's collect raises the level and then refreshes this screen; nothing else
    // would bring the display up to date.
    ShowLevel(data->GetAccountInt("Account.GameLevel"));
    // Balance and level are already shown by now, so a missing garage only leaves the vehicle's
    // pictures and name as they were.
    GaragePanel* garage = Garage();
    if (!garage) return;
    const std::string current = data->GetAccountString("Account.CurrentVehicle");
    for (const engine::Ref<GarageItem>& item : garage->mItemList) {
        if (!item || item->mName != current) continue;
        if (mCurrentCarIcon && item->mIcon) mCurrentCarIcon->setSprite(item->mIcon->sprite());
        if (mCurrentCarLevel && item->mLevelIcon)
            mCurrentCarLevel->setSprite(item->mLevelIcon->sprite());
        if (mCurrentCarName) mCurrentCarName->setText(item->mName);
    }
}

void HomePanel::ShowLevel(int level) {
    if (!mLevelText) return;
    // Without a picker the path race is the only mode, so its wording applies.
    const RaceMode mode = mModePicker ? mModePicker->mRaceMode : RaceMode::Path;
    mLevelText->setText(ModePicker::LevelText(mode, level));
}

// A second press while the countdown runs, or while "GO!" shows, changes nothing.
void HomePanel::OnClickStart() {
    if (mIsClick || isInvoking(kHideCountDownCall)) return;
    OnSetTrigger("HidePanel");
    mIsCameraStart = true;
    mIsClick = true;
    if (AnalyticsManager* analytics = AnalyticsManager::mInstance) {
        analytics->SingleEvent("enter_first_leve");
        // The level is reported as stored, counted from 0, or as an empty string without an
        // account store.
        const std::string level =
            DataManager::mInstance ? DataManager::mInstance->GetAccountString("Account.GameLevel")
                                   : std::string();
        analytics->Tracking_RichEvent("level_start", level);
    }
}

// From a count of 3, steps beep at 3, 2 and 1, "GO!" comes after three seconds, and the race
// starts half a second later, about 3.5 seconds after the press.
void HomePanel::update() {
    if (!mIsClick) return;
    if (mIsCount) startCoroutine(CountDownStep(this));
    StartCountDown();
}

void HomePanel::StartCountDown() {
    if (mRemainTime != 0) {
        if (mTimeCountDownText) mTimeCountDownText->setText(std::to_string(mRemainTime));
        return;
    }
    if (mTimeCountDownText) mTimeCountDownText->setText("GO!");
    RaceAudio::PlayFlat(RaceAudio::Cue::Go);
    // Stops update from coming back here on the next frame, which would repeat the cue and
    // schedule the race start again.
    mIsClick = false;
    invoke(kHideCountDownCall, kGoSeconds, [this] { HideTimeCountDownPanel(); });
}

void HomePanel::HideTimeCountDownPanel() {
    OnSetTrigger("HideCountDown");
    // After a revive the same race goes on, so the cars keep their names; the flag is used up here
    // and the next ordinary start names them again.
    if (mIsRelife) {
        mIsRelife = false;
    } else {
        NamePlayerCar();
        RandomAICarName();
    }
    if (CurrentRace* race = CurrentRace::Get()) race->StartRace();
    mIsGameStart = true;
    if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
        MainUI::mInstance->mGamingPanel->StartGame();
    // OnClickStart does not set the count, so it must be back at 3 before another countdown.
    mRemainTime = 3;
}

void HomePanel::NamePlayerCar() const {
    CurrentRace* race = CurrentRace::Get();
    if (!race) return;
    // A missing text field and an empty name both end up as the default name.
    const std::string typed = mPlayerInputNameText ? mPlayerInputNameText->text() : "";
    race->NamePlayerCar(typed.empty() ? kDefaultPlayerName : typed);
}

// A race without opponents (the street chase) has no names to give.
void HomePanel::RandomAICarName() {
    CurrentRace* race = CurrentRace::Get();
    if (!race || race->OpponentNameCount() <= 0) return;
    race->NameOpponents(GetRandomNumberList(0, race->OpponentNameCount() - 1, kOpponentNames));
}

// Draws by a partial shuffle: each pick is swapped to the end of the shrinking range, so it can't
// come up again. From 0..4, drawing index 1 gives 1 and leaves {0,4,2,3,1}; the next draw looks
// only at the first four, and index 1 now gives 4. An empty range returns an empty list.
std::vector<int> HomePanel::GetRandomNumberList(int beginNum, int endNum, int getCount) {
    std::vector<int> pool;
    for (int n = beginNum; n <= endNum; ++n)
        pool.push_back(n);
    // Drawing more than the pool holds would read outside it.
    if (getCount > static_cast<int>(pool.size())) {
        engine::Log::warning("GetRandomNumberList: " + std::to_string(getCount) +
                             " numbers asked from " + std::to_string(pool.size()) +
                             ", giving all of them");
        getCount = static_cast<int>(pool.size());
    }
    std::vector<int> result;
    for (int i = 0; i < getCount; ++i) {
        const int n = static_cast<int>(pool.size()) - i;
        // r must stay below n, because the slots from n on hold numbers already drawn.
        const int r = engine::Random::range(0, n);
        result.push_back(pool[r]);
        if (r != n - 1) std::swap(pool[r], pool[n - 1]);
    }
    return result;
}

// The garage's 3D view joins here once the garage has one.
void HomePanel::OnClickGarage() {
    GaragePanel* garage = Garage();
    if (!garage) return;
    garage->ShowPanel();
    garage->UpdateCurrentMoney();
}

// The gear button and the popup's Close button both come here, so mIsSettingOn decides which way
// to go; the switches are refreshed only on opening.
void HomePanel::OnClickSetting() {
    const bool wasOn = mIsSettingOn;
    mIsSettingOn = !wasOn;
    if (wasOn) {
        OnSetTrigger("HideSetting");
        return;
    }
    OnSetTrigger("ShowSetting");
    if (MainUI::mInstance && MainUI::mInstance->mSettingPanel)
        MainUI::mInstance->mSettingPanel->UpdateSetting();
}

void HomePanel::OnClickOpenNotEnoughMoeny() {
    if (!DataManager::mInstance || !mGetMoneyText) return;
    mGetMoneyText->setText(
        engine::formatN0(DataManager::mInstance->GetAccountInt("Account.Money")));
}

void HomePanel::OnClickGetMoney() {
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("home_page_video_open");
    // Nothing is paid here; the balance changes in PlayGetMoneyVideoSuccess.
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::GetMoney);
}

void HomePanel::PlayGetMoneyVideoSuccess([[maybe_unused]] const std::string& msg) {
    DataManager* data = DataManager::mInstance;
    GaragePanel* garage = Garage();
    if (!data || !garage) {
        engine::Log::warning("PlayGetMoneyVideoSuccess: no account store or garage, nothing paid");
        return;
    }
    const float start = data->GetAccountFloat("Account.Money");
    // With a dearest price of 10000 and a balance of 500, the bonus is 2500 and the new balance
    // 3000.
    const float bonus = static_cast<float>(garage->GetExpensiveCarPrice()) * kGetMoneyShare;
    const float end = start + bonus;
    engine::Log::info("mLocalMoney:" + engine::formatGeneral(start) +
                      "  mGetMoney:" + engine::formatGeneral(end));
    // The full sum is stored and saved before the count-up begins, so leaving during those five
    // seconds costs the player nothing.
    data->AddData("Account.Money", std::to_string(engine::truncToInt(end)), "");
    data->SaveDataItem("Account", "Account.dat");
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("home_page_video_open_success");

    // A second reward within five seconds would otherwise leave two count-ups writing to the same
    // text.
    engine::Tweens::kill(kMoneyTweenId);
    engine::Ref<engine::Text> money = mMoneyText;
    engine::tweenFloat(*this, start, end, kMoneyCountUpSeconds,
                       [money](float value) {
                           if (money) money->setText(engine::formatN0(std::ceil(value)));
                       })
        .setEase(engine::Ease::Linear)
        .setId(kMoneyTweenId);
}

void HomePanel::PlayGetMoneyVideoFailed() {
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("home_page_video_open_failed");
}
