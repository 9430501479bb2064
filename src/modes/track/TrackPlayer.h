// TrackPlayer: the player's car of the track race. Its object rides a waypoint mover at the base
// speed times the speed factor; its body glides sideways toward the steering target within the
// lane band. Speed-up pads raise the factor for a while.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
class WaypointMover;
}  // namespace engine

class TrackPlayer : public engine::Component {
  public:
    static constexpr const char* kSpeedUpId = "TrackPlayer_SpeedUp";
    static constexpr float kSpeedRampSeconds = 0.3f;

    engine::Ref<engine::WaypointMover> mTrackPath;
    std::string mCarName;
    int mPlayerKillNumber = 0;
    float mPlayerScore = 0.0f;
    float mSpeed = 20.0f;  // along the path, metres per second
    // The band of the body's local x: minimum, maximum. The whole track's lane band too.
    engine::Vec2 mMoveLimitX{-5.0f, 5.0f};
    engine::Ref<engine::RigidBody> mRigidbody;
    float mSpeedFact = 1.0f;
    float mMoveTargetX = 0.0f;
    float mSpeedX = 10.0f;  // sideways, metres per second
    float toX = 0.0f;       // the body's local x set in the last frame
    // The opponents' and the traffic's paths have this many waypoints to one of this car's
    // path: where they come back or are sent, and how their progress ranks against this car's,
    // are counted in their own waypoints.
    int mWaypointRatio = 10;

    void GameStart();
    // The factor goes to how_fast in 0.3 s, holds how_long seconds, then from the factor it had
    // at the call back to 1 in 0.3 s. A new call replaces one under way.
    void SpeedUp(float how_fast, float how_long);
    // Ready for a new race: no kills, no speed-up, the factor at 1, the body centred and
    // heading for the centre.
    void ResetForRace();

  protected:
    void update() override;
    void lateUpdate() override;
};
