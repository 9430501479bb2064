// WaypointMover: the run state, the per-frame walk along the segments and the loop types.
#include "engine/paths/WaypointMover.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

GameObject* WaypointMover::waypoint(int index) const {
    WaypointPath* p = path_.get();
    return p ? p->waypoint(index) : nullptr;
}

int WaypointMover::waypointCount() const {
    WaypointPath* p = path_.get();
    return p ? p->count() : 0;
}

bool WaypointMover::hasWaypoints(const char* operation) const {
    if (waypointCount() > 0) return true;
    Log::warning(std::string("waypoint mover on '") + name() + "' has no waypoints to " +
                 operation);
    return false;
}

int WaypointMover::nearestWaypoint(int index) const {
    const int n = waypointCount();
    return n > 0 ? clamp(index, 0, n - 1) : -1;
}

// Callers run hasWaypoints() first, since an empty path has no index to clamp to. On a path of 4,
// index 7 gives 3 and -2 gives 0.
int WaypointMover::clampedIndex(int index) const {
    int last = waypointCount() - 1;
    if (index >= 0 && index <= last) return index;
    int kept = clamp(index, 0, last);
    Log::warning("waypoint mover on '" + name() + "': waypoint " + std::to_string(index) +
                 " is outside its path of " + std::to_string(last + 1) + ", using " +
                 std::to_string(kept));
    return kept;
}

// Without waypoints it returns before touching any state. step_ goes back to +1 because a
// ping-pong run may have left it at -1.
void WaypointMover::startMove() {
    if (!hasWaypoints("start on")) return;
    ++serial_;
    running_ = true;
    paused_ = false;
    step_ = 1;
    int start = clampedIndex(startWaypoint_);
    if (moveToPath_) {
        // Aiming at the start waypoint itself makes update() walk there, and the arrival is
        // reported through onWaypointReached.
        current_ = start;
        target_ = start;
    } else {
        teleportTo(start);
    }
}

void WaypointMover::stop() {
    ++serial_;
    running_ = false;
    paused_ = false;
}

void WaypointMover::pause(float seconds) {
    if (!running_) return;
    paused_ = true;
    pauseLeft_ = seconds > 0.0f ? seconds : 0.0f;
}

void WaypointMover::resume() {
    paused_ = false;
}

// Stopping comes first, so the mover halts even when the path is empty. aimPast() serves only to
// find the way to face, and finish() is not run, so onPathEnd stays silent.
void WaypointMover::resetToStart() {
    stop();
    if (!hasWaypoints("reset to")) return;
    step_ = 1;
    current_ = clampedIndex(startWaypoint_);
    Vec3 here = path_->position(current_);
    place(here, aimPast(current_) ? path_->position(target_) - here : Vec3{});
}

// step_ is kept, so a ping-pong mover on its way back goes on backward from the new waypoint.
void WaypointMover::goToWaypoint(int index) {
    if (!hasWaypoints("go to")) return;
    ++serial_;
    running_ = true;
    paused_ = false;
    teleportTo(clampedIndex(index));
}

// With 4 waypoints, going forward from index 3 makes next 4: Loop wraps to (4 + 4) % 4 = 0,
// PingPong flips step_ and aims at 2. Adding n keeps a next of -1 from giving a negative
// remainder. With fewer than two waypoints the path ends in every mode.
bool WaypointMover::aimPast(int index) {
    int n = waypointCount();
    if (n < 2) return false;
    int next = index + step_;
    if (next >= 0 && next < n) {
        target_ = next;
        return true;
    }
    switch (loop_) {
        case WaypointLoop::Once:
            return false;
        case WaypointLoop::Loop:
            target_ = (next + n) % n;
            return true;
        case WaypointLoop::PingPong:
            step_ = -step_;
            target_ = index + step_;
            return true;
    }
    return false;
}

void WaypointMover::teleportTo(int index) {
    current_ = index;
    Vec3 here = path_->position(index);
    if (aimPast(index)) {
        place(here, path_->position(target_) - here);
    } else {
        place(here, Vec3{});
        finish();
    }
}

void WaypointMover::update() {
    if (!running_) return;
    // setPath() can swap in a shorter path or none during a run, and position() does not check its
    // index.
    if (waypointCount() <= target_) {
        Log::warning("waypoint mover on '" + name() + "' lost the waypoints of its path");
        stop();
        return;
    }
    float dt = Time::deltaTime();
    if (paused_) {
        // Zero means an untimed pause. A countdown that lands exactly on 0 ends below in the same
        // frame, so it is not mistaken for one.
        if (pauseLeft_ <= 0.0f) return;
        pauseLeft_ -= dt;
        if (pauseLeft_ > 0.0f) return;
        paused_ = false;
        dt = -pauseLeft_;  // the part of the frame after the pause ran out
    }
    advance(speed_ * dt);
}

// A distance of 5 with gaps of 2 and 4 reaches the first goal with 3 left, then covers 3/4 of the
// next segment.
void WaypointMover::advance(float distance) {
    const int serial = serial_;
    // More arrivals than one round trip in a frame means the waypoints sit on one spot.
    const int maxArrivals = 2 * waypointCount() + 2;
    Vec3 here = transform().position();
    for (int arrivals = 0; arrivals < maxArrivals; ++arrivals) {
        Vec3 goal = path_->position(target_);
        Vec3 toGoal = goal - here;
        float gap = toGoal.length();
        if (gap > distance) {
            place(here + toGoal * (distance / gap), toGoal);
            return;
        }
        distance -= gap;
        here = goal;
        place(here, toGoal);
        current_ = target_;
        if (onWaypointReached) onWaypointReached(current_);
        if (serial != serial_) return;
        // Worked out before aimPast(), which reverses step_ at a ping-pong end and would make this
        // test look at the wrong end.
        bool atEnd = step_ > 0 ? current_ == waypointCount() - 1 : current_ == 0;
        if (!aimPast(current_)) {
            finish();
            return;
        }
        if (atEnd && onPathEnd) {
            onPathEnd();
            if (serial != serial_) return;
        }
    }
}

void WaypointMover::place(Vec3 position, Vec3 heading) {
    transform().setPosition(position);
    // Coinciding points and teleports with nowhere to go next give no usable heading, so the
    // rotation is left alone.
    if (orientToPath_ && heading.sqrLength() > 1e-10f)
        transform().setRotation(Quat::lookRotation(heading, Vec3::up()));
}

// The state is settled before the event, so a handler that calls startMove() is not undone here.
void WaypointMover::finish() {
    ++serial_;
    running_ = false;
    paused_ = false;
    if (onPathEnd) onPathEnd();
}

}  // namespace engine
