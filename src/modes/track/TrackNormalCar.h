// TrackNormalCar: a traffic car of the track race, riding its own waypoint mover until any car
// knocks it out.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
class WaypointMover;
}  // namespace engine

class TrackNormalCar : public engine::Component {
  public:
    engine::Ref<engine::WaypointMover> mTrackPath;
    engine::Ref<engine::RigidBody> mRigidbody;
    engine::Ref<engine::GameObject> mCar;  // the visible car
    float mXOffset = 0.0f;                 // across the road, metres
    bool mIsDead = false;

    void GameStart();
};
