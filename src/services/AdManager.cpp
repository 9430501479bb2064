// The ad manager: requests, shows, impressions, and the rewarded video's reports moved from the
// network's thread to the main thread.
#include "services/AdManager.h"

#include <locale>
#include <sstream>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideoAd.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TextParse.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "services/MusicVolume.h"

// Keeps an interstitial and a rewarded video requested from the ad network and plays them when the
// game asks. start() initializes the network, installs the rewarded video's handlers and only then
// sends the first requests. The handlers log and may start the next load where they are called,
// but post work on the label, MainUI or the music to the main-thread queue. Posted steps look up
// mInstance again when they run, because the manager or MainUI may have gone in the meantime. The
// shared state is that static pointer and the kind of reward stored in MainUI.
AdManager* AdManager::mInstance = nullptr;

namespace {

// On the main thread, later: the debug label of whichever manager is live then.
void PostDebugText(std::string text) {
    // The closure owns the text, since the caller's string may be destroyed before the queue runs
    // it.
    engine::MainThreadQueue::post([text = std::move(text)] {
        if (AdManager::mInstance && AdManager::mInstance->mDebugText)
            AdManager::mInstance->mDebugText->setText(text);
    });
}

// As the reward amount reads in a sentence: "1", "2.5".
std::string AmountText(double amount) {
    // Default stream formatting drops trailing zeros, so 1.0 gives "1", where std::to_string would
    // give "1.000000". It keeps six significant digits.
    std::ostringstream out;
    // The classic locale fixes the decimal point: 2.5 stays "2.5" even when the global locale
    // writes a comma.
    out.imbue(std::locale::classic());
    out << amount;
    return out.str();
}

}  // namespace

// Registering in the constructor makes the manager reachable before its start() runs. A manager
// built later takes the pointer over.
AdManager::AdManager() {
    mInstance = this;
}

AdManager::~AdManager() {
    // After this no report handler runs, so none reaches a manager that is gone.
    if (rewardBasedVideo) rewardBasedVideo->setHandlers({});
    // If a newer manager has already registered itself, its pointer must survive the destruction
    // of this one.
    if (mInstance == this) mInstance = nullptr;
}

engine::AdNetwork& AdManager::network() const {
    return world().ensureService<engine::AdNetwork>();
}

void AdManager::start() {
    engine::AdNetwork& ads = network();
    ads.initialize(mAndroidAppID);
    // Borrowed from the network, not owned, so it is a plain pointer and is not deleted here.
    rewardBasedVideo = &ads.rewardedVideo();
    // Each handler captures this, which is why the destructor has to replace them with an empty
    // set.
    engine::RewardedVideoHandlers handlers;
    handlers.loaded = [this] { HandleRewardBasedVideoLoaded(); };
    handlers.failedToLoad = [this](const std::string& message) {
        HandleRewardBasedVideoFailedToLoad(message);
    };
    handlers.opening = [this] { HandleRewardBasedVideoOpened(); };
    handlers.started = [this] { HandleRewardBasedVideoStarted(); };
    handlers.rewarded = [this](double amount, const std::string& type) {
        HandleRewardBasedVideoRewarded(amount, type);
    };
    handlers.closed = [this] { HandleRewardBasedVideoClosed(); };
    handlers.leftApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    // The handlers go in before the first load below, so that an early answer finds them in place.
    rewardBasedVideo->setHandlers(std::move(handlers));
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdManager::RequestBanner() {
    engine::Log::info("-- RequestBanner -- ");
    // The new banner is built first; the assignment then destroys any previous one, so at most one
    // is held.
    bannerView =
        std::make_unique<engine::BannerAd>(network(), mAndroidBannerID, engine::AdPosition::Top);
    bannerView->load(engine::AdRequest{});
}

void AdManager::RequestInterstitial() {
    interstitial = std::make_unique<engine::InterstitialAd>(network(), mAndroidInterstitialID);
    interstitial->load(engine::AdRequest{});
}

// Also called on the network's thread (after a close or a failed load): it touches only the
// rewarded-video instance, which is safe from any thread.
void AdManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(engine::AdRequest{}, mAndroidRewardID);
}

// The game shows no banner outside the developer panel.
void AdManager::ShowBanner() {}

// Counts an impression only when show() reports success. With nothing loaded, this call shows no
// ad and starts a load that a later call can use.
void AdManager::ShowInterstitials() {
    if (interstitial && interstitial->isLoaded()) {
        if (interstitial->show() && AnalyticsManager::mInstance)
            AnalyticsManager::mInstance->TrackingAdImpression("Interstitials");
        return;
    }
    if (mDebugText) mDebugText->setText("interstitial.IsLoaded false ");
    RequestInterstitial();
}

// The kind is stored before the video is shown because the network's reward report does not carry
// it: RewardVideoComplete later receives just a success flag.
void AdManager::ShowRewardVideo(MainUI::WhichVideo playVideoSuccess) {
    if (MainUI::mInstance) {
        MainUI::mInstance->mWhichVideo = playVideoSuccess;
        MainUI::mInstance->VideoPlayTry();
    }
    ShowRewardVideo();
}

void AdManager::ShowRewardVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        if (rewardBasedVideo->show() && AnalyticsManager::mInstance)
            AnalyticsManager::mInstance->TrackingAdImpression("Reward");
        return;
    }
    // No load is requested here, unlike for the interstitial: the closed and failed-to-load
    // handlers renew the rewarded video. MainUI is told of the failure at once, as no video will
    // play to produce a report.
    if (mDebugText) mDebugText->setText("rewardBasedVideo.IsLoaded false ");
    if (MainUI::mInstance) MainUI::mInstance->VideoPlayFailed();
}

// Touches MainUI, so it belongs on the main thread; the reward handler posts it there. Without a
// MainUI the result is logged and then dropped.
void AdManager::RewardVideoComplete(bool is_complete, const std::string& adv_msg) {
    engine::Log::info("RewardVideoComplete " + std::string(engine::boolText(is_complete)) +
                      " from: " + adv_msg);
    if (!MainUI::mInstance) return;
    if (is_complete) {
        MainUI::mInstance->VideoSuccess();
    } else {
        MainUI::mInstance->VideoPlayFailed();
    }
}

void AdManager::HandleRewardBasedVideoLoaded() {
    const std::string text = "HandleRewardBasedVideoLoaded event received";
    engine::Log::info(text);
    PostDebugText(text);
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    const std::string text =
        "HandleRewardBasedVideoFailedToLoad event received with message: " + message;
    engine::Log::info(text);
    PostDebugText(text);
    RequestRewardBasedVideo();
}

void AdManager::HandleRewardBasedVideoOpened() {
    engine::Log::info("HandleRewardBasedVideoOpened event received");
}

void AdManager::HandleRewardBasedVideoStarted() {
    engine::Log::info("HandleRewardBasedVideoStarted event received");
    // MainUI is checked inside the posted step, not before it, because it can disappear while the
    // step waits in the queue.
    engine::MainThreadQueue::post([] {
        if (MainUI::mInstance) MainUI::mInstance->VideoPlayStart();
    });
}

// The next load starts right away on the calling thread, while the volume change is posted because
// it reaches the audio source. Music returns to full volume whether or not a reward was reported.
void AdManager::HandleRewardBasedVideoClosed() {
    engine::Log::info("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
    engine::MainThreadQueue::post([] { SetMusicVolume(1.0f); });
}

// The amount and type are used for the log line only, for example "for 2.5 coins". What the player
// gets follows from the kind stored in MainUI.
void AdManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    engine::Log::info("HandleRewardBasedVideoRewarded event received for " + AmountText(amount) +
                      " " + type);
    engine::MainThreadQueue::post([] {
        if (AdManager::mInstance) AdManager::mInstance->RewardVideoComplete(true, "");
    });
}

void AdManager::HandleRewardBasedVideoLeftApplication() {
    engine::Log::info("HandleRewardBasedVideoLeftApplication event received");
}
