// AnalyticsManager: reports what the player does to the attribution and social analytics
// services, keeps the once-per-installation flags and the daily play-time milestones, and
// sends the game to the background when the back key is pressed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AnalyticsSink;
}

class AnalyticsManager : public engine::Component {
  public:
    static AnalyticsManager* mInstance;

    std::string mAnalyticsDevKey;
    std::string mIOSAppID;
    std::string mAndriodPackage;
    bool tokenSent = false;
    float mGameTime = 0.0f;     // seconds played today
    std::vector<int> mGTPoint;  // play-time milestones in seconds

    AnalyticsManager();
    ~AnalyticsManager() override;

    void Tracking_RichEvent(const std::string& eventName, const std::string& addition);
    // True the first time for this key on this installation.
    bool SingleEvent(const std::string& key);
    void TrackingAdImpression(const std::string& adType);  // "Interstitials" or "Reward"
    void TrackingCompletedTutorial();
    // A street level won: `level` is the street's level number as it was played.
    void TrackingAchievedLevel(int level);
    void Tracking_Achievment(const std::string& text);
    void Tracking_Level(const std::string& text);
    void CheckGameTime();

    // Called by the attribution service.
    void didReceiveConversionData(const std::string& text);
    void didReceiveConversionDataWithError(const std::string& text);
    void onAppOpenAttribution(const std::string& text);
    void onAppOpenAttributionFailure(const std::string& text);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    std::unique_ptr<engine::AnalyticsSink> sink_;
};
