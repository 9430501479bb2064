// The main interface's start-up steps and the rewarded-video dispatch.
#include "ui/MainUI.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/MusicVolume.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/LoadingPanel.h"

// Hands over from the loading scene at start-up, then tracks one rewarded video at a time.
// VideoPlayTry opens the wait, and VideoPlayStart, VideoSuccess or VideoPlayFailed closes it;
// update itself calls the last one when the wait runs out. The outcome goes to a panel chosen by
// mWhichVideo, which is only read here, so it must already name the requested reward when the
// outcome arrives. The loading panel is the overlay throughout.
MainUI* MainUI::mInstance = nullptr;

MainUI::MainUI() {
    mInstance = this;
}

MainUI::~MainUI() {
    // A newer instance may have taken the pointer over, so only the current holder clears it.
    if (mInstance == this) mInstance = nullptr;
}

void MainUI::start() {
    mUnderArrestTimes = 0;
    LoadMainUIFinish();
    // A failed unload is logged and goes no further, so the main interface carries on with the
    // loading scene still there.
    try {
        world().scenes().unloadSceneAsync("LoadGame");
    } catch (const std::exception& e) {
        engine::Log::info("Unload loadgame error : " + std::string(e.what()));
    }
}

void MainUI::LoadMainUIFinish() {
    // The panel stays alive: it is the overlay of the rewarded-video wait.
    if (LoadingPanel::mInstance) LoadingPanel::mInstance->gameObject().setActive(false);
    if (AdManager::mInstance) AdManager::mInstance->ShowBanner();
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->SingleEvent("first_screen");
}

void MainUI::update() {
    // A request made at 30.0 s fails in the first frame at or after 40.0 s. VideoPlayFailed clears
    // the flag, so the timeout fires once per request.
    if (mIsViedoPlayed && engine::Time::time() - mVedioPlayStartTime >= kVideoStartTimeout)
        VideoPlayFailed();
}

void MainUI::VideoPlayTry() {
    mIsViedoPlayed = true;
    mVedioPlayStartTime = static_cast<float>(engine::Time::time());
    if (LoadingPanel* panel = LoadingPanel::mInstance) {
        panel->gameObject().setActive(true);
        // The panel is shared with the loading screen, so its bar has to make way for the spinner.
        if (panel->mProgressRoot) panel->mProgressRoot->setActive(false);
        if (panel->mCircleRoot) panel->mCircleRoot->setActive(true);
    }
    SetMusicVolume(0.0f);
}

// The music stays muted: the ad manager restores it when the video closes.
void MainUI::VideoPlayStart() {
    engine::Log::info(" main ui VideoPlayStart ");
    // Ends the timeout check in update; otherwise a video running longer than ten seconds would be
    // failed while it plays.
    mIsViedoPlayed = false;
    if (LoadingPanel* panel = LoadingPanel::mInstance) {
        panel->gameObject().setActive(false);
        if (panel->mProgressRoot) panel->mProgressRoot->setActive(false);
        if (panel->mCircleRoot) panel->mCircleRoot->setActive(false);
    }
}

void MainUI::VideoSuccess() {
    switch (mWhichVideo) {
        case WhichVideo::GetMoney:
            if (mHomePanel) mHomePanel->PlayGetMoneyVideoSuccess("");
            break;
        case WhichVideo::BuyCar:
            if (mGaragePanel) mGaragePanel->PlayVideoSuccess("");
            break;
        case WhichVideo::HireLawyer:
            if (mGamingPanel) mGamingPanel->PlayHireLawyerVideoSuccess();
            break;
        case WhichVideo::ReLife:
            if (mGamingPanel && mGamingPanel->mPathPlayerFail)
                mGamingPanel->mPathPlayerFail->PlayRelifeVideoSuccess("");
            break;
        case WhichVideo::DoubelReward:
            if (mGamingPanel && mGamingPanel->mTrackRankList)
                mGamingPanel->mTrackRankList->PlayDoubleRewardVideoSuccess("msg");
            break;
        case WhichVideo::none:
        case WhichVideo::Die:
            break;
    }
    // Reused for its clean-up: it clears the waiting flag and hides the overlay. It leaves the
    // music muted, so the volume is restored separately afterwards.
    VideoPlayStart();
    SetMusicVolume(1.0f);
}

void MainUI::VideoPlayFailed() {
    engine::Log::info(" main ui VideoPlayFailed ");
    mIsViedoPlayed = false;
    switch (mWhichVideo) {
        case WhichVideo::GetMoney:
            if (mHomePanel) mHomePanel->PlayGetMoneyVideoFailed();
            break;
        case WhichVideo::HireLawyer:
            if (mGamingPanel) mGamingPanel->PlayHireLawyerVideoFailed();
            break;
        case WhichVideo::BuyCar:
            if (mGaragePanel) mGaragePanel->PlayVideoFailed();
            break;
        // These have no failure handler on a panel; the shared notice below is their only
        // response.
        case WhichVideo::none:
        case WhichVideo::Die:
        case WhichVideo::ReLife:
        case WhichVideo::DoubelReward:
            break;
    }
    // After a timeout the panel is still active from VideoPlayTry, so the notice shows until
    // LoadingPanel::OnClickCloseNoVideo hides both.
    if (LoadingPanel* panel = LoadingPanel::mInstance) {
        if (panel->mCircleRoot) panel->mCircleRoot->setActive(false);
        if (panel->mNoVideoRoot) panel->mNoVideoRoot->setActive(true);
    }
    SetMusicVolume(1.0f);
}
