// WaypointCircuit: a closed loop through the world positions of waypoint objects, joined by
// straight segments, with route positions and directions at any distance (wrapping around, so
// a distance of several laps is fine). Positions are read when the waypoints are set and before
// the first frame; call refresh() after moving waypoints.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/paths/Polyline.h"

namespace engine {

class WaypointCircuit : public Component {
  public:
    WaypointCircuit() = default;
    explicit WaypointCircuit(std::vector<Ref<GameObject>> waypoints);

    void setWaypoints(std::vector<Ref<GameObject>> waypoints);
    const std::vector<Ref<GameObject>>& waypoints() const { return waypoints_; }
    // Reads the positions of the waypoints that still exist.
    void refresh();

    // One lap, metres; 0 with fewer than two distinct waypoints.
    float length() const { return loop_.length(); }
    Vec3 routePosition(float distance) const;
    // Unit direction of the segment at that distance (zero when the circuit has no length).
    Vec3 routeDirection(float distance) const;

    // The distance (0..length) of the circuit point nearest to p.
    float nearestDistance(Vec3 p) const;
    // The distance in [from, from + window] of the circuit point nearest to p, not wrapped, so
    // progress counted this way keeps growing lap after lap.
    float nearestDistanceAhead(Vec3 p, float from, float window) const;

  protected:
    void start() override { refresh(); }

  private:
    float wrap(float distance) const;

    std::vector<Ref<GameObject>> waypoints_;
    Polyline loop_;  // the waypoint positions with the first one repeated at the end
};

}  // namespace engine
