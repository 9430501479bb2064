// Interstitials: loaded and shown through the network.
#include "engine/ads/InterstitialAd.h"

namespace engine {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unitId)
    : AdUnit(network, AdFormat::Interstitial, std::move(unitId)) {}

bool InterstitialAd::show() {
    return network_.show(key_);
}

}  // namespace engine
