// RacePath: a smooth path through control points (centripetal Catmull-Rom, so it passes
// through every point without loops or cusps), open or closed, with a per-point normal that
// says which way is "across the road". It is sampled densely and queried by travelled
// distance, so equal distance steps are equal steps along the curve.
#pragma once

#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/paths/Polyline.h"

namespace engine {

// What a distance outside 0..length means.
enum class EndOfPathMode {
    Loop,     // wraps around; on an open path it jumps from the end back to the start
    Reverse,  // ping-pong: runs back from the end to the start and on again
    Stop,     // clamps to the nearest end
};

// A control point of a race path. The normal need not be exact: the path keeps the part of it
// that is perpendicular to its direction.
struct PathPoint {
    Vec3 position;
    Vec3 normal = Vec3::up();
};

class RacePath {
  public:
    // Spacing of the dense samples along the curve, in metres (at least kMinSamplesPerSegment
    // per segment between two control points).
    static constexpr float kSampleSpacing = 0.2f;
    static constexpr int kMinSamplesPerSegment = 16;

    RacePath() = default;
    // Consecutive points closer than a millimetre count as one; a path needs two distinct
    // points to have a length (with fewer it logs a warning and stands still at its point).
    RacePath(std::vector<PathPoint> points, bool closed);

    const std::vector<PathPoint>& controlPoints() const { return controls_; }
    bool closed() const { return closed_; }
    float length() const { return samples_.length(); }

    // The distance along the path, in 0..length, that a travelled distance stands for.
    float resolveDistance(float distance, EndOfPathMode mode) const;

    Vec3 pointAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    // Unit tangent. In Reverse mode it is still the path's own direction at that point: the
    // frame does not turn round on the way back.
    Vec3 directionAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    // Unit normal, perpendicular to the direction.
    Vec3 normalAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    // Forward along the direction, up along the normal.
    Quat rotationAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // pointAtDistance and rotationAtDistance from one lookup of the samples, which starts from
    // `hint` as Polyline::locate does: a car keeps its hint from frame to frame.
    Pose poseAtDistance(float distance, EndOfPathMode mode, std::size_t& hint) const;

    // The distance (0..length) of the path point nearest to p; the earliest of equally near.
    float closestDistance(Vec3 p) const;

  private:
    struct Frame {
        Vec3 position;
        Vec3 direction = Vec3::forward();
        Vec3 normal = Vec3::up();
    };
    Frame frameAt(float distance, EndOfPathMode mode, std::size_t* hint = nullptr) const;
    void sampleSegment(std::size_t segment, bool includeEnd, std::vector<Vec3>& positions);

    std::vector<PathPoint> controls_;
    bool closed_ = false;
    Polyline samples_;
    std::vector<Vec3> tangents_;  // one per sample
    std::vector<Vec3> normals_;   // one per sample, perpendicular to its tangent
};

}  // namespace engine
