// WaypointMover: moves its object from waypoint to waypoint of a WaypointPath along straight
// segments, at a speed in metres per second on scaled game time. Nothing moves until
// startMove(); pause, resume, stop, reset and jumps to a waypoint control it while it runs.
//
// Events: onWaypointReached(index) fires once for every waypoint the mover arrives at by
// travelling (several in one frame when it is fast); teleports (startMove without move-to-path,
// goToWaypoint, resetToStart) set the current waypoint without it. onPathEnd fires when the
// mover comes to rest at the end of a Once path, and, in Loop mode, each time it reaches the
// last waypoint (PingPong: either end) before going on. A handler may call any operation of
// the mover; the rest of that frame's move is then dropped.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/paths/WaypointPath.h"

namespace engine {

enum class WaypointLoop {
    Once,      // stops at the last waypoint
    Loop,      // from the last waypoint on to waypoint 0, and round again
    PingPong,  // turns back at either end
};

class WaypointMover : public Component {
  public:
    WaypointMover() = default;
    explicit WaypointMover(Ref<WaypointPath> path) : path_(std::move(path)) {}

    WaypointPath* path() const { return path_.get(); }
    void setPath(Ref<WaypointPath> path) { path_ = std::move(path); }
    // The path's waypoint object at an index, or nullptr.
    GameObject* waypoint(int index) const;

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond) { speed_ = metresPerSecond; }  // takes effect at once
    int startWaypoint() const { return startWaypoint_; }
    void setStartWaypoint(int index) { startWaypoint_ = index; }
    // When set, startMove travels from where the object stands to the start waypoint first;
    // otherwise it teleports there.
    bool moveToPath() const { return moveToPath_; }
    void setMoveToPath(bool on) { moveToPath_ = on; }
    WaypointLoop loopType() const { return loop_; }
    void setLoopType(WaypointLoop loop) { loop_ = loop; }
    // When set, the object faces its direction of travel (up stays world up).
    bool orientToPath() const { return orientToPath_; }
    void setOrientToPath(bool on) { orientToPath_ = on; }

    // Begins again from the start waypoint, whatever happened before.
    void startMove();
    // The object stays where it is; startMove begins again from the start.
    void stop();
    // Holds a moving mover; after `seconds` of game time it resumes by itself, with 0 it waits
    // for resume(). Does nothing to a stopped mover.
    void pause(float seconds = 0.0f);
    void resume();
    // Stops and puts the object on the start waypoint.
    void resetToStart();
    // Teleports to a waypoint and moves on from there (a paused or stopped mover runs again).
    // An index outside the path is clamped to its first or last waypoint, with a warning.
    void goToWaypoint(int index);
    // The waypoint of the path nearest to an index: the index itself within the path, else its
    // first or last waypoint; -1 for a path without waypoints. For callers that work out an
    // index which may run past either end and want no warning for it.
    int nearestWaypoint(int index) const;

    // The waypoint last arrived at; the start waypoint while travelling to it.
    int currentWaypoint() const { return current_; }
    bool isMoving() const { return running_ && !paused_; }
    bool isPaused() const { return paused_; }

    std::function<void(int)> onWaypointReached;
    std::function<void()> onPathEnd;

  protected:
    void update() override;

  private:
    int waypointCount() const;
    bool hasWaypoints(const char* operation) const;
    int clampedIndex(int index) const;
    // Aims at the waypoint that follows `index` in the direction of travel; false at the end.
    bool aimPast(int index);
    void teleportTo(int index);
    void advance(float distance);
    void place(Vec3 position, Vec3 heading);
    void finish();

    Ref<WaypointPath> path_;
    float speed_ = 10.0f;
    int startWaypoint_ = 0;
    bool moveToPath_ = false;
    WaypointLoop loop_ = WaypointLoop::Once;
    bool orientToPath_ = false;

    int current_ = 0;
    int target_ = 0;
    int step_ = 1;  // +1 forward along the path, -1 back (ping-pong)
    bool running_ = false;
    bool paused_ = false;
    float pauseLeft_ = 0.0f;  // seconds; 0 with paused_ set waits for resume()
    // Changes whenever an operation takes over the motion, so a frame's move can tell that an
    // event handler redirected the mover.
    int serial_ = 0;
};

}  // namespace engine
