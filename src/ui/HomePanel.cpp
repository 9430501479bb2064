// The home panel: profile, start countdown, garage and settings buttons, get-money video, and
// the countdown's hand-over to the path race (names, flags, path, finish line).
#include "ui/HomePanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathCarNameConfig.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathTriggerFinish.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"
#include "ui/UiKit.h"

namespace {
constexpr float kCountDownStepSeconds = 1.0f;
constexpr float kGoSeconds = 0.5f;  // "GO!" stays this long before the race runs
constexpr float kMoneyCountUpSeconds = 5.0f;
constexpr float kGetMoneyShare = 0.25f;
constexpr const char* kHideCountDownCall = "HideTimeCountDownPanel";
constexpr const char* kMoneyTweenId = "HomeMoneyCountUp";
constexpr const char* kDefaultPlayerName = "Player";
constexpr std::size_t kPlayerFlagIndex = 2;
constexpr int kOpponentFlags = 9;  // opponents draw among the first nine flags
constexpr int kOpponentNames = 15;
constexpr int kLastNameIndex = PathCarNameConfig::kNamesDrawnFrom - 1;

// One step of the countdown: a second, then one less to show.
engine::Coroutine CountDownStep(HomePanel* self) {
    self->mIsCount = false;
    co_await engine::WaitForSeconds{kCountDownStepSeconds};
    self->mRemainTime -= 1;
    self->StartCountDown();
    self->mIsCount = true;
}

// A name from the table (a short table leaves the car's own) and one of the first nine flags.
void NameOpponent(PathPlayer& car, const PathCarNameConfig& names, int nameIndex) {
    const auto index = static_cast<std::size_t>(nameIndex);
    if (index < names.mAmeraicanName.size()) car.mCarName = names.mAmeraicanName[index];
    const int flags = std::min(kOpponentFlags, static_cast<int>(names.mNationalFlagSprites.size()));
    if (car.mNationalFlagImage && flags > 0)
        car.mNationalFlagImage->setSprite(
            names.mNationalFlagSprites[engine::Random::range(0, flags)]);
    if (car.mThreeDName) car.mThreeDName->setText(car.mCarName);
}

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
    // would bring the display up to date. The account counts levels from 0, the player from 1.
    if (mLevelText)
        mLevelText->setText(UiKit::Term(
            "home_level",
            std::to_string(engine::saturatingAdd(data->GetAccountInt("Account.GameLevel"), 1))));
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

// A second press while the countdown runs, or while "GO!" shows, changes nothing.
void HomePanel::OnClickStart() {
    if (mIsClick || isInvoking(kHideCountDownCall)) return;
    OnSetTrigger("HidePanel");
    mIsCameraStart = true;
    mIsClick = true;
    if (AnalyticsManager* analytics = AnalyticsManager::mInstance) {
        analytics->SingleEvent("enter_first_leve");
        const std::string level =
            DataManager::mInstance ? DataManager::mInstance->GetAccountString("Account.GameLevel")
                                   : std::string();
        analytics->Tracking_RichEvent("level_start", level);
    }
}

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
    mIsClick = false;
    invoke(kHideCountDownCall, kGoSeconds, [this] { HideTimeCountDownPanel(); });
}

void HomePanel::HideTimeCountDownPanel() {
    OnSetTrigger("HideCountDown");
    if (mIsRelife) {
        mIsRelife = false;
    } else {
        NamePlayerCar();
        RandomAICarName();
    }
    if (PathCarManager::mInstance) StartPathRace(*PathCarManager::mInstance);
    mIsGameStart = true;
    if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
        MainUI::mInstance->mGamingPanel->StartGame();
    mRemainTime = 3;
}

void HomePanel::NamePlayerCar() const {
    PathCarManager* manager = PathCarManager::mInstance;
    PathPlayer* player = manager ? manager->PlayerCar() : nullptr;
    if (!player) return;
    const std::string typed = mPlayerInputNameText ? mPlayerInputNameText->text() : "";
    player->mCarName = typed.empty() ? kDefaultPlayerName : typed;
    player->mIsPlayerDie = false;
    const PathCarNameConfig* names = manager->mPathCarNameConfig.get();
    if (names && player->mNationalFlagImage &&
        names->mNationalFlagSprites.size() > kPlayerFlagIndex)
        player->mNationalFlagImage->setSprite(names->mNationalFlagSprites[kPlayerFlagIndex]);
    if (player->mThreeDName) player->mThreeDName->setText(player->mCarName);
}

void HomePanel::RandomAICarName() {
    PathCarManager* manager = PathCarManager::mInstance;
    if (!manager) return;
    const std::vector<int> drawn = GetRandomNumberList(0, kLastNameIndex, kOpponentNames);
    const PathCarNameConfig* names = manager->mPathCarNameConfig.get();
    const std::vector<engine::Ref<PathPlayer>>& cars = manager->mPathPlayerList;
    for (std::size_t k = 0; k < cars.size(); ++k) {
        PathPlayer* car = cars[k].get();
        if (!car) continue;
        // The whole plate: the reset hides it, and the label alone would stay hidden under it.
        if (car->mSelfCanvas) car->mSelfCanvas->gameObject().setActive(true);
        if (car->mThreeDName) car->mThreeDName->gameObject().setActive(true);
        // Cars past the drawn names keep theirs.
        if (k > 0 && names && k <= drawn.size()) NameOpponent(*car, *names, drawn[k - 1]);
    }
}

void HomePanel::StartPathRace(PathCarManager& manager) {
    for (const auto* list : {&manager.mPathPlayerList, &manager.mGenerateSpeedCarList}) {
        for (const engine::Ref<PathPlayer>& car : *list) {
            if (car) car->mRacePath = manager.mNewPath;
        }
    }
    if (PathTriggerFinish* finish = manager.mPathTriggerFinish.get()) {
        finish->mPathCarManager = &manager;
        finish->mIsFinish = false;
    }
    manager.mWholeTime = static_cast<float>(engine::Time::time());
}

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
    const float bonus = static_cast<float>(garage->GetExpensiveCarPrice()) * kGetMoneyShare;
    const float end = start + bonus;
    engine::Log::info("mLocalMoney:" + engine::formatGeneral(start) +
                      "  mGetMoney:" + engine::formatGeneral(end));
    data->AddData("Account.Money", std::to_string(engine::truncToInt(end)), "");
    data->SaveDataItem("Account", "Account.dat");
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("home_page_video_open_success");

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
