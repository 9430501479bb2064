// TrackPathManager: the waypoint circuits of a track scene, in one place for the scene's parts.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class WaypointCircuit;
}

class TrackPathManager : public engine::Component {
  public:
    static TrackPathManager* mInstance;

    std::vector<engine::Ref<engine::WaypointCircuit>> mPathList;

    TrackPathManager();
    ~TrackPathManager() override;
};
