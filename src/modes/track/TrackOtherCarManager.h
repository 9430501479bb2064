// TrackOtherCarManager: the start waypoints of the opponents' movers and the local positions of
// listed objects, recorded before the first frame so a new race can start from them again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class WaypointMover;
}

class TrackOtherCarManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::WaypointMover>> mOtherCarPathMover;
    std::vector<int> mOtherCarStartPoint;
    std::vector<engine::Ref<engine::GameObject>> mOtherCarChildTransform;
    std::vector<engine::Vec3> mOtherCarChildPos;

    void ResetOtherCarStartPoint();

  protected:
    void start() override;
};
