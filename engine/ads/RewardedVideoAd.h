// RewardedVideoAd: the network's single rewarded-video instance. Its seven reports go to the
// handlers the game sets, always on the network's thread: a handler must not touch the game
// directly (post to the MainThreadQueue instead). A video that plays to its end reports
// rewarded before closed; one closed earlier reports closed only.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "engine/ads/AdUnit.h"

namespace engine {

struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(double amount, const std::string& type)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class RewardedVideoAd : public AdUnit {
  public:
    explicit RewardedVideoAd(AdNetwork& network);

    // Loads a video of this ad unit.
    void load(const AdRequest& request, const std::string& unitId);
    // False (and a warning) unless loaded and no other ad is showing.
    bool show();

    // Replaces the handlers. When it returns no old handler runs any more, so a handler's owner
    // can clear them (with {}) and then go away.
    void setHandlers(RewardedVideoHandlers handlers);

  private:
    friend class AdNetwork;
    void report(const std::function<void(const RewardedVideoHandlers&)>& call);

    std::recursive_mutex handlersMutex_;
    RewardedVideoHandlers handlers_;
};

}  // namespace engine
