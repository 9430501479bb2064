// Banner visibility, kept by the network for the overlay that draws it.
#include "engine/ads/BannerAd.h"

namespace engine {

BannerAd::BannerAd(AdNetwork& network, std::string unitId, AdPosition position)
    : AdUnit(network, AdFormat::Banner, std::move(unitId)) {
    network_.setBannerPosition(key_, position);
}

void BannerAd::show() {
    network_.setBannerVisible(key_, true);
}

void BannerAd::hide() {
    network_.setBannerVisible(key_, false);
}

}  // namespace engine
