// CircuitFollower: forward-only progress along a waypoint circuit.
#include "engine/paths/CircuitFollower.h"

#include <cmath>

namespace engine {

// Moves one running distance forward along the circuit, and reads laps and position from it. The
// first lateUpdate() after a reset searches the whole circuit, and later ones search only ahead of
// the last result. A new circuit resets the progress, since the old distance means nothing on it.
void CircuitFollower::setCircuit(Ref<WaypointCircuit> circuit) {
    circuit_ = std::move(circuit);
    resetProgress();
}

int CircuitFollower::lapCount() const {
    WaypointCircuit* c = circuit_.get();
    if (!c || c->length() <= 0.0f) return 0;
    // Counts crossings of the circuit's start, not laps from where tracking began: from 90 to 110
    // on a circuit of 100 gives 1.
    return static_cast<int>(std::floor(progress_ / c->length()));
}

Vec3 CircuitFollower::progressPoint() const {
    WaypointCircuit* c = circuit_.get();
    return c ? c->routePosition(progress_) : transform().position();
}

void CircuitFollower::resetProgress() {
    progress_ = 0.0f;
    tracking_ = false;
}

void CircuitFollower::lateUpdate() {
    WaypointCircuit* c = circuit_.get();
    if (!started_ || !c || c->length() <= 0.0f) return;
    Vec3 here = transform().position();
    progress_ = tracking_ ? c->nearestDistanceAhead(here, progress_, searchAhead_)
                          : c->nearestDistance(here);
    tracking_ = true;
}

}  // namespace engine
