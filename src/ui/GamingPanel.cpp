// The in-race panel's steps: the start of a level, the home step and the next bank, the arrest
// sequence and its choices, the settings, and the way back after a crash.
#include "ui/GamingPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingResult.h"
#include "ui/HomePanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"

namespace {
// Turns the in-race panel's clicks and game events into animator triggers, calls on the current
// race and changes to the account. An arrest opens the popup whose exits run LeaveArrest, while a
// street level won ends in OnClickHome, directly or through the next-bank button, and so in
// PayRobberyMoney. mIsLawsuitWon links a watched lawyer video to the damages claim, and the
// driving controls are just forwarded to the race. The shared instances may be absent, so steps
// check for them before use.
HomePanel* Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}

void Track(const std::string& event) {
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->Tracking_RichEvent(event, "");
}
}  // namespace

void GamingPanel::PlayHireLawyerVideoFailed() {
    Track("under_arrest_hire_lawyer_failed");
    if (LoadingPanel* panel = LoadingPanel::mInstance) {
        if (panel->mCircleRoot) panel->mCircleRoot->setActive(false);
        if (panel->mNoVideoRoot) panel->mNoVideoRoot->setActive(true);
    }
}

void GamingPanel::PlayHireLawyerVideoSuccess() {
    // The state's name is the one GamingPanelController gives the popup. If the two stop matching,
    // a watched video no longer wins anything.
    if (!mAnimator || !mAnimator->isInState("UnderArrest")) return;
    mIsLawsuitWon = true;
    if (mWinLawsuit && mWinLawsuit->mMoneyText && mGamingResult)
        mWinLawsuit->mMoneyText->setText(engine::formatN0(mGamingResult->mTotalMoney));
    OnSetTrigger("WinLawsuit");
}

void GamingPanel::StartGame() {
    if (mGamingResult) {
        mGamingResult->StartGame();
        mGamingResult->StartRobbery();
    }
    OnSetTrigger("ShowPanel");
}

void GamingPanel::UnderArrest() {
    if (MainUI::mInstance) ++MainUI::mInstance->mUnderArrestTimes;
    if (AdManager::mInstance) AdManager::mInstance->ShowBanner();
    if (mGamingResult) mGamingResult->mIsGaming = false;
    OnSetTrigger("UnderArrest");
    // Capped before the step: a preferences file may hold any integer, the largest included.
    const int count = std::min(engine::Prefs::getInt(kArrestCountKey, 0), kMaxArrestCount - 1) + 1;
    // A stored 14 becomes 15; a stored 15 is first cut to 14 and comes out as 15 again. The last
    // event key is therefore game_over_15.
    engine::Prefs::setInt(kArrestCountKey, count);
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("game_over_" + std::to_string(count));
    Track("under_arrest_popup");
    // No block event is sent when there is no race or the race reports no block index.
    const CurrentRace* race = CurrentRace::Get();
    if (const std::optional<int> block = race ? race->BlockIndex() : std::nullopt)
        Track("under_arrest_block_" + std::to_string(*block));
}

// The street is built again twice: once before the money is paid and once, with the bank's new
// look, on the way home.
void GamingPanel::OnClickHome() {
    PlayInterstitialAds();
    ShowHomePanel();
    CurrentRace* race = CurrentRace::Get();
    if (race) race->ResetBlock();
    PayRobberyMoney();
    const std::optional<int> level = race ? race->GameLevel() : std::nullopt;
    HomePanel* home = Home();
    // The race's own level is preferred, with the account's level as the fallback. value_or
    // evaluates its argument even when the race supplies a level, so the data manager is needed in
    // both cases.
    if (home && DataManager::mInstance)
        home->ShowLevel(level.value_or(DataManager::mInstance->GetAccountInt("Account.GameLevel")));
    OnClickBackHome();
}

// The account receives the whole sum at once; the two-second tween only moves the number on the
// home screen. With 1000 in the account and 250 earned, the text counts from 1000 to 1250 while
// 1250 is already stored.
void GamingPanel::PayRobberyMoney() {
    DataManager* data = DataManager::mInstance;
    if (!data || !mGamingResult) return;
    const float start = data->GetAccountFloat("Account.Money");
    const float end = start + mGamingResult->mTotalMoney;
    HomePanel* home = Home();
    engine::Ref<engine::Text> money = home ? home->mMoneyText : engine::Ref<engine::Text>();
    // A count still running from an earlier payment would write to the same text. Stopping it
    // loses no money, since the new start value comes from the account and not from the display.
    engine::Tweens::kill(kAddMoneyTweenId);
    engine::tweenFloat(*this, start, end, kAddMoneySeconds,
                       [money](float value) {
                           if (money) money->setText(engine::formatN0(std::ceil(value)));
                       })
        .setEase(engine::Ease::Linear)
        .setId(kAddMoneyTweenId);
    // The new total is passed, not the amount earned, and it goes in before the save below.
    data->AddData("Account.Money", std::to_string(static_cast<int>(end)), "");
    data->SaveDataItem("Account", "Account.dat");
}

void GamingPanel::OnClickBackHome() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnClickBackHome();
}

void GamingPanel::OnClickNextBank() {
    PlayInterstitialAds();
    // The start has to follow the home step, because that step clears mIsGameStart and brings the
    // home panel up. The home panel is looked up again once the delay is over.
    engine::sequence(*this)
        .appendCallback([this] { OnClickHome(); })
        .appendInterval(kNextBankStartDelay)
        .appendCallback([] {
            if (HomePanel* home = Home()) home->OnClickStart();
        });
}

void GamingPanel::PlayInterstitialAds() {
    if (AdManager::mInstance) AdManager::mInstance->ShowInterstitials();
}

void GamingPanel::OnClickSetting() {
    SettingPanel* setting = MainUI::mInstance ? MainUI::mInstance->mSettingPanel.get() : nullptr;
    if (!setting) return;
    setting->UpdateSetting();
    setting->OnSetTrigger("ShowPanel");
}

void GamingPanel::OnClickBackStart() {
    if (CurrentRace* race = CurrentRace::Get()) race->ResetGame();
    if (mPathPlayerFail) mPathPlayerFail->gameObject().setActive(false);
    if (HomePanel* home = Home()) home->OnSetTrigger("ShowPanel");
    OnSetTrigger("HidePanel");
}

void GamingPanel::OnClickHireLawyer() {
    Track("under_arrest_hire_lawyer");
    // The outcome is not known here. The request is tagged HireLawyer, and the popup stays until
    // PlayHireLawyerVideoSuccess or another button moves the panel on.
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::HireLawyer);
}

void GamingPanel::OnClickAdmitGuilt() {
    OnSetTrigger("AdmitGuilt");
    Track("under_arrest_admit_guilt");
}

void GamingPanel::OnHideAdmitGuilt() {
    LeaveArrest();
}

void GamingPanel::OnClickBreakOut() {
    LeaveArrest();
}

void GamingPanel::OnClickFreeToGo() {
    LeaveArrest();
}

void GamingPanel::OnClickSueForDamage() {
    // Tested before LeaveArrest, which clears the flag: a second press while the panel is still
    // hiding stops here and pays nothing.
    if (!mIsLawsuitWon) return;
    LeaveArrest();
    PayRobberyMoney();
}

void GamingPanel::LeaveArrest() {
    // Cleared on every exit, so a case won in this arrest cannot pay damages in a later one.
    mIsLawsuitWon = false;
    ShowHomePanel();
    if (CurrentRace* race = CurrentRace::Get()) race->ResetBlock();
}

void GamingPanel::OnPressMoveLeft() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnPushMoveLeft();
}

void GamingPanel::OnPressMoveRight() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnPushMoveRight();
}

void GamingPanel::OnRelaseMove() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnReleaseMove();
}

void GamingPanel::OnReleaseMoveLeft() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnReleaseMoveLeft();
}

void GamingPanel::OnReleaseMoveRight() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnReleaseMoveRight();
}

void GamingPanel::OnPressBreak() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnPushBreak();
}

void GamingPanel::OnRelaseBreak() {
    if (CurrentRace* race = CurrentRace::Get()) race->OnReleaseBreak();
}

// Back home the race is over: a street level leaves the race-running flag up otherwise, and the
// path race, picked next, would start moving on the home screen.
void GamingPanel::ShowHomePanel() {
    OnSetTrigger("HidePanel");
    HomePanel* home = Home();
    if (!home) return;
    home->OnSetTrigger("ShowPanel");
    // GamingResult reads this flag too, so its ranking and progress bar stop updating from here
    // on.
    home->mIsGameStart = false;
}
