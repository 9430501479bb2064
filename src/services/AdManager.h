// AdManager: the game's only contact with the advertising network. It keeps one interstitial
// and one rewarded video loaded, shows them on request, reports impressions to analytics and
// turns the rewarded video's reports (on the network's thread) into main-thread steps of the
// video dispatch in MainUI.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "ui/MainUI.h"

namespace engine {
class AdNetwork;
class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
class Text;
}  // namespace engine

class AdManager : public engine::Component {
  public:
    static AdManager* mInstance;

    // Placeholders in the publisher's format; the publisher's own identifiers replace them.
    std::string mAndroidAppID = "ca-app-pub-0000000000000000~0000000000";
    std::string mAndroidBannerID = "ca-app-pub-0000000000000000/0000000001";
    std::string mAndroidInterstitialID = "ca-app-pub-0000000000000000/0000000002";
    std::string mAndroidRewardID = "ca-app-pub-0000000000000000/0000000003";
    std::string mIOSAppID = "ca-app-pub-0000000000000000~0000000004";
    std::string mIOSBannerID = "ca-app-pub-0000000000000000/0000000005";
    std::string mIOSInterstitialID = "ca-app-pub-0000000000000000/0000000006";
    std::string mIOSRewardID = "ca-app-pub-0000000000000000/0000000007";

    std::unique_ptr<engine::BannerAd> bannerView;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;
    engine::Ref<engine::Text> mDebugText;

    AdManager();
    ~AdManager() override;

    void ShowRewardVideo(MainUI::WhichVideo playVideoSuccess);
    void ShowRewardVideo();
    void ShowInterstitials();
    void ShowBanner();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RewardVideoComplete(bool is_complete, const std::string& adv_msg);

    // The network's reports, on the network's thread.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoLeftApplication();

    // The network this manager talks to (the world's; added with default settings if missing).
    engine::AdNetwork& network() const;

  protected:
    void start() override;
};
