// WaypointCircuit: the closed polyline of the waypoints and its wrapped queries.
#include "engine/paths/WaypointCircuit.h"

namespace engine {

// Holds a snapshot of the waypoints' positions as a closed polyline and answers distance queries
// from it, so a moved waypoint changes nothing until refresh() rebuilds the line.
WaypointCircuit::WaypointCircuit(std::vector<Ref<GameObject>> waypoints) {
    setWaypoints(std::move(waypoints));
}

void WaypointCircuit::setWaypoints(std::vector<Ref<GameObject>> waypoints) {
    waypoints_ = std::move(waypoints);
    refresh();
}

void WaypointCircuit::refresh() {
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    for (const Ref<GameObject>& w : waypoints_) {
        if (w) points.push_back(w->transform().position());
    }
    // The repeated first point adds the closing segment: the four corners of a 10 m square give a
    // lap of 40 m, not 30.
    if (!points.empty()) points.push_back(points.front());
    loop_ = Polyline(std::move(points));
}

float WaypointCircuit::wrap(float distance) const {
    // On a 40 m lap, 95 becomes 15. A circuit without length has no lap to wrap by, so its
    // distances all become 0.
    return length() > 0.0f ? repeat(distance, length()) : 0.0f;
}

Vec3 WaypointCircuit::routePosition(float distance) const {
    return loop_.pointAt(wrap(distance));
}

Vec3 WaypointCircuit::routeDirection(float distance) const {
    return loop_.segmentDirectionAt(wrap(distance));
}

float WaypointCircuit::nearestDistance(Vec3 p) const {
    return wrap(loop_.nearestDistance(p, 0.0f, length()));
}

float WaypointCircuit::nearestDistanceAhead(Vec3 p, float from, float window) const {
    return loop_.nearestDistance(p, from, window);
}

}  // namespace engine
