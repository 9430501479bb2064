// TrackPlayerOther: an opponent of the track race. It rides its own waypoint mover, changes
// speed now and then, dodges into a free lane when its look-ahead rays meet an obstacle, and
// after a knock-out comes back a few seconds later near the player.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class RigidBody;
class WaypointMover;
}  // namespace engine

class TrackPlayer;
class TrackRotationDetector;

class TrackPlayerOther : public engine::Component {
  public:
    static constexpr float kRayLength = 5.0f;  // metres
    static constexpr int kLanes = 5;           // steps across the band: six candidate lanes
    static constexpr float kSpeedRampSeconds = 0.1f;
    static constexpr float kRebornMinSeconds = 5.0f;
    static constexpr float kRebornMaxSeconds = 7.0f;

    engine::Ref<engine::WaypointMover> mTrackPath;
    std::string mCarName;
    int mOtherCarKillNumber = 0;
    float mOtherPlayerScore = 0.0f;
    float mSpeed = 10.0f;
    engine::Vec2 mMoveLimitX{-5.0f, 5.0f};  // its own band, for where it comes back
    engine::Ref<engine::RigidBody> mRigidbody;
    float mSpeedFact = 1.0f;
    // The mover's speed. While a speed change of SpeedUp runs, the mover follows it; otherwise
    // it is mSpeed × mSpeedFact.
    float mCurrentSpeed = 10.0f;
    engine::Ref<TrackPlayer> mTrackPlayer;
    engine::Ref<TrackRotationDetector> mTrackRotationDetector;
    float mSpeedX = 10.0f;  // sideways, for lane changes
    engine::Ref<engine::GameObject> mLeftCheckPoint;
    engine::Ref<engine::GameObject> mRightCheckPoint;
    std::uint32_t mLayerMask = 0;
    bool mIsPickingPath = false;

    void GameStart();
    // Moves the body to a free lane ahead; with none free it slows down instead, and may pick
    // again once the slow-down is over.
    void PickAPath();
    // mCurrentSpeed to speed in 0.1 s, held for time seconds, then from its value at the call
    // back to mSpeed in 0.1 s. Changes overlap; none cancels another.
    void SpeedUp(float speed, float time);
    void IAmDead();
    void Reborn();
    // Knocked out and waiting to come back.
    bool IsKnockedOut() const;
    // Back to how it stood before its first race: no kills, no knock-out, no speed change or
    // lane change under way, the body upright on its path.
    void ResetForRace();

  protected:
    void update() override;

  private:
    bool ObstacleAhead(engine::Vec3 origin) const;
    void RestoreBody();
    // The lane change carries the car's name, so a reset can end it.
    std::string LaneChangeId() const;

    // Speed changes started before the last reset write nothing.
    int mSpeedGeneration = 0;
    double mSpeedChangeUntil = 0.0;  // game time at which the last running speed change ends
};
