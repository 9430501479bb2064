// WaypointPath: live waypoint positions with a last-known fallback.
#include "engine/paths/WaypointPath.h"

namespace engine {

WaypointPath::WaypointPath(std::vector<Ref<GameObject>> waypoints) {
    setWaypoints(std::move(waypoints));
}

void WaypointPath::setWaypoints(std::vector<Ref<GameObject>> waypoints) {
    waypoints_ = std::move(waypoints);
    distances_.clear();
    // Sized with waypoints_ because position() indexes both lists alike. The loop then records
    // each place, so a waypoint destroyed before its first use still has one; a reference already
    // empty here stays at the origin.
    lastPositions_.assign(waypoints_.size(), Vec3{});
    for (int i = 0; i < count(); ++i)
        position(i);
}

GameObject* WaypointPath::waypoint(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return waypoints_[static_cast<std::size_t>(index)].get();
}

Vec3 WaypointPath::position(int index) const {
    auto i = static_cast<std::size_t>(index);
    if (GameObject* w = waypoints_[i].get()) lastPositions_[i] = w->transform().position();
    return lastPositions_[i];
}

// Builds running totals in one pass: waypoints at x = 0, 3 and 7 give 0, 3 and 7, and index 9
// reads the last. An empty path returns early, which also covers length() passing -1.
float WaypointPath::distanceTo(int index) const {
    if (count() == 0 || index <= 0) return 0.0f;
    if (distances_.empty()) {
        distances_.assign(waypoints_.size(), 0.0f);
        for (int i = 1; i < count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            distances_[k] = distances_[k - 1] + (position(i) - position(i - 1)).length();
        }
    }
    return distances_[static_cast<std::size_t>(index < count() ? index : count() - 1)];
}

}  // namespace engine
