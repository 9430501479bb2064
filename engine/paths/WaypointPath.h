// WaypointPath: an ordered list of waypoint objects whose world positions are the stops of a
// waypoint mover. The waypoints are usually children of the path's object; they are read live,
// so a path that moves carries its movers along.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class WaypointPath : public Component {
  public:
    WaypointPath() = default;
    explicit WaypointPath(std::vector<Ref<GameObject>> waypoints);

    void setWaypoints(std::vector<Ref<GameObject>> waypoints);
    const std::vector<Ref<GameObject>>& waypoints() const { return waypoints_; }
    int count() const { return static_cast<int>(waypoints_.size()); }

    // The waypoint object, or nullptr when the index is out of range or it was destroyed.
    GameObject* waypoint(int index) const;
    // World position of waypoint `index` (0 <= index < count()). A destroyed waypoint keeps the
    // place it last had, so movers on their way to it still arrive somewhere sensible.
    Vec3 position(int index) const;
    // Metres along the straight segments from waypoint 0 to waypoint `index` (clamped to the
    // path), and the whole path; 0 for an empty path. Measured once, when first asked after the
    // waypoints are set: a path moved as a whole keeps its lengths; call remeasure() after
    // moving waypoints against each other.
    float distanceTo(int index) const;
    float length() const { return distanceTo(count() - 1); }
    void remeasure() { distances_.clear(); }

  private:
    std::vector<Ref<GameObject>> waypoints_;
    mutable std::vector<Vec3> lastPositions_;
    mutable std::vector<float> distances_;  // to each waypoint; empty until measured
};

}  // namespace engine
