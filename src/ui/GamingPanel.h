// GamingPanel: the in-race panel all race modes share: the start of a level, the result widget,
// the drag steering and the street's steering strip, the kill effects, the fail screen and its
// back-to-start button, the rank list, the home step that pays a street level's money, and the
// arrest sequence.
#pragma once

#include "ui/GamingAdmitGuilt.h"
#include "ui/GamingEscapeArrest.h"
#include "ui/GamingUnderArrest.h"
#include "ui/GamingWinLawsuit.h"
#include "ui/MainUI_Panel.h"
#include "ui/PathPlayerFail.h"
#include "ui/TrackRankList.h"

namespace engine {
class Animator;
}

class GamingResult;
class GamingRocker;
class TrackEventTrigger;

class GamingPanel : public MainUI_Panel {
  public:
    static constexpr const char* kAddMoneyTweenId = "AddMoney";
    static constexpr float kAddMoneySeconds = 2.0f;
    // The arrest count kept in the preference store stops here.
    static constexpr int kMaxArrestCount = 15;
    static constexpr const char* kArrestCountKey = "UnderArrest";
    // From the home step of the next-bank button to the next level's start.
    static constexpr float kNextBankStartDelay = 0.1f;

    engine::Ref<GamingResult> mGamingResult;
    engine::Ref<GamingUnderArrest> mUnderArrest;
    engine::Ref<GamingWinLawsuit> mWinLawsuit;
    engine::Ref<GamingAdmitGuilt> mAdmitGuilt;
    engine::Ref<GamingEscapeArrest> mEscapeArrest;
    engine::Ref<TrackRankList> mTrackRankList;
    engine::Ref<GamingRocker> mGamingRocker;
    engine::Ref<TrackEventTrigger> mTrackEventTrigger;
    engine::Ref<PathPlayerFail> mPathPlayerFail;
    engine::Ref<engine::Animator> mNewAnimator;
    engine::Ref<engine::Animator> mKillAnimator;
    engine::Ref<engine::Animator> mKillRewardAnimator;
    engine::Ref<engine::Animator> mLightAnimator;

    virtual void PlayHireLawyerVideoFailed();
    // A watched lawyer video wins the case: the lawsuit-won sub-panel comes up over the arrest
    // popup, offering to go free or to sue for the attempt's robbery money. A video that ends
    // after the popup has gone changes nothing.
    void PlayHireLawyerVideoSuccess();
    // The level starts: its number shows, the street's robbery money starts again, and the
    // racing display comes up.
    void StartGame();
    void UnderArrest();
    // Pays the street level's money into the account and returns to the home panel.
    void OnClickHome();
    // The bank takes its next look, the street is built again and the police go back.
    void OnClickBackHome();
    // The home step, then the next level at once.
    void OnClickNextBank();
    void PlayInterstitialAds();
    void OnClickSetting();
    void OnClickBackStart();
    void OnClickHireLawyer();
    void OnClickAdmitGuilt();
    void OnHideAdmitGuilt();
    void OnClickBreakOut();
    void OnClickFreeToGo();
    // The won case's damages: the attempt's robbery money is paid as the home step pays it,
    // then the player goes home as by the other exits.
    void OnClickSueForDamage();

    // The getaway car's controls, passed on to it unchanged.
    void OnPressMoveLeft();
    void OnPressMoveRight();
    void OnRelaseMove();
    void OnReleaseMoveLeft();
    void OnReleaseMoveRight();
    void OnPressBreak();
    void OnRelaseBreak();

  private:
    void ShowHomePanel();
    // The arrest exits: home, and the street built again; no money, the police and the bank
    // left as they are.
    void LeaveArrest();
    // The level's robbery money into the account, counted up on the home screen.
    void PayRobberyMoney();

    // From a won case until the player leaves it: the damages are paid once.
    bool mIsLawsuitWon = false;
};
