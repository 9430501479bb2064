// An ad unit's registration and load state, kept by the network.
#include "engine/ads/AdUnit.h"

namespace engine {

AdUnit::AdUnit(AdNetwork& network, AdFormat format, std::string unitId)
    : network_(network), key_(network.addUnit(format, std::move(unitId))) {}

AdUnit::~AdUnit() {
    network_.removeUnit(key_);
}

void AdUnit::load(const AdRequest& request) {
    network_.load(key_, request);
}

AdUnitState AdUnit::state() const {
    return network_.state(key_);
}

bool AdUnit::waitUntilAnswered(double timeoutSeconds) const {
    return network_.waitUntilAnswered(key_, timeoutSeconds);
}

}  // namespace engine
