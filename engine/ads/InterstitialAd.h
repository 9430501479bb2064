// InterstitialAd: a full-screen ad shown between scenes. A shown interstitial is spent; showing
// another needs a new load (or a new InterstitialAd).
#pragma once

#include "engine/ads/AdUnit.h"

namespace engine {

class InterstitialAd : public AdUnit {
  public:
    InterstitialAd(AdNetwork& network, std::string unitId);

    // False (and a warning) unless loaded and no other ad is showing.
    bool show();
};

}  // namespace engine
