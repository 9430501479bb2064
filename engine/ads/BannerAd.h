// BannerAd: a banner strip at the top or bottom of the screen. Like a real SDK's banner it is
// visible as soon as it has loaded, until hidden.
#pragma once

#include "engine/ads/AdUnit.h"

namespace engine {

class BannerAd : public AdUnit {
  public:
    BannerAd(AdNetwork& network, std::string unitId, AdPosition position);

    void show();
    void hide();
};

}  // namespace engine
