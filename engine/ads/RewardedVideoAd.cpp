// The rewarded video's loads, shows and the handlers its reports go to.
#include "engine/ads/RewardedVideoAd.h"

namespace engine {

RewardedVideoAd::RewardedVideoAd(AdNetwork& network)
    : AdUnit(network, AdFormat::RewardedVideo, "") {}

void RewardedVideoAd::load(const AdRequest& request, const std::string& unitId) {
    network_.setUnitId(key_, unitId);
    AdUnit::load(request);
}

bool RewardedVideoAd::show() {
    return network_.show(key_);
}

void RewardedVideoAd::setHandlers(RewardedVideoHandlers handlers) {
    std::lock_guard lock(handlersMutex_);
    handlers_ = std::move(handlers);
}

void RewardedVideoAd::report(const std::function<void(const RewardedVideoHandlers&)>& call) {
    // Held while the handler runs, so setHandlers waits for a report in progress.
    std::lock_guard lock(handlersMutex_);
    call(handlers_);
}

}  // namespace engine
