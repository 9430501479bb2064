// AdUnit: one ad unit of the network (a banner, an interstitial, the rewarded video): its
// registration with the network and its load state. Calls are safe from any thread.
#pragma once

#include <string>

#include "engine/ads/AdNetwork.h"

namespace engine {

class AdUnit {
  public:
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    // Asks for an ad; the answer comes after the network's load latency.
    void load(const AdRequest& request = {});
    bool isLoaded() const { return state() == AdUnitState::Loaded; }
    AdUnitState state() const;
    // For tests: blocks until the last load has been answered (false on timeout).
    bool waitUntilAnswered(double timeoutSeconds = 5.0) const;

  protected:
    AdUnit(AdNetwork& network, AdFormat format, std::string unitId);

    AdNetwork& network_;
    AdNetwork::UnitKey key_;
};

}  // namespace engine
