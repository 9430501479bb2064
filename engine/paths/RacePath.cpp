// RacePath: centripetal Catmull-Rom sampling (Barry-Goldman form, which also gives the exact
// tangent), normal interpolation and the distance queries.
#include "engine/paths/RacePath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Turns control points into a dense polyline once, in the constructor, and answers queries from
// the samples. Near-repeats are removed first, then each segment adds its positions, tangents and
// normals in step, so one index fits all three lists. A query brings its distance into range,
// looks up the segment between two samples and blends their values. Lengths are therefore sums of
// the straight pieces between samples, not of the exact curve.
constexpr float kSamePointDistance = 1e-3f;

// The derivative is taken by knot value and is not of unit length, so callers must normalize it.
struct CurvePoint {
    Vec3 position;
    Vec3 derivative;
};

// The segment p1..p2 at fraction u, with p0 and p3 as its neighbours; the knot spacing is the
// square root of the chord length (centripetal), so consecutive points must be distinct.
CurvePoint catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    // Chords of 4, 9 and 4 give knots 0, 2, 5 and 7, and u = 0.5 then stands for t = 3.5. Two
    // equal neighbours would give equal knots and a division by zero below.
    float t0 = 0.0f;
    float t1 = t0 + std::sqrt(Vec3::distance(p0, p1));
    float t2 = t1 + std::sqrt(Vec3::distance(p1, p2));
    float t3 = t2 + std::sqrt(Vec3::distance(p2, p3));
    float t = t1 + (t2 - t1) * u;

    // First level: the line through each pair of neighbours, read at t. a1 and a3 run past their
    // own pair, since t lies between t1 and t2.
    Vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    Vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    Vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    Vec3 da1 = (p1 - p0) / (t1 - t0);
    Vec3 da2 = (p2 - p1) / (t2 - t1);
    Vec3 da3 = (p3 - p2) / (t3 - t2);

    Vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    Vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    // The product rule: both the blended points and their weights change with t, so each
    // derivative has a term for the weights and two for the points.
    Vec3 db1 = (a2 - a1) / (t2 - t0) + da1 * ((t2 - t) / (t2 - t0)) + da2 * ((t - t0) / (t2 - t0));
    Vec3 db2 = (a3 - a2) / (t3 - t1) + da2 * ((t3 - t) / (t3 - t1)) + da3 * ((t - t1) / (t3 - t1));

    // At u = 0 this gives p1 and at u = 1 it gives p2, so neighbouring segments meet at the
    // control point.
    Vec3 c = b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
    Vec3 dc = (b2 - b1) / (t2 - t1) + db1 * ((t2 - t) / (t2 - t1)) + db2 * ((t - t1) / (t2 - t1));
    return {c, dc};
}

// The part of `normal` perpendicular to `tangent`, as a unit vector; `fallback` (made
// perpendicular the same way) where the normal runs along the tangent or is zero.
Vec3 perpendicularNormal(Vec3 normal, Vec3 tangent, Vec3 fallback) {
    Vec3 n = Vec3::projectOnPlane(normal, tangent).normalized();
    // 0.5 lies halfway between the squared lengths of a unit vector and a zero one, so rounding
    // cannot tip the test.
    if (n.sqrLength() > 0.5f) return n;
    n = Vec3::projectOnPlane(fallback, tangent).normalized();
    if (n.sqrLength() > 0.5f) return n;
    // A tangent cannot run along both right and up, so one of these two cross products gives a
    // usable normal.
    n = Vec3::cross(tangent, Vec3::right()).normalized();
    return n.sqrLength() > 0.5f ? n : Vec3::cross(tangent, Vec3::up()).normalized();
}

std::vector<PathPoint> withoutRepeats(std::vector<PathPoint> points, bool closed) {
    std::vector<PathPoint> kept;
    kept.reserve(points.size());
    for (const PathPoint& p : points) {
        // Compares with the last point kept, not the last one read: of points at 0, 0.6 and 1.2 mm
        // the second goes and the third stays. The normal of a dropped point is lost with it.
        if (kept.empty() || Vec3::distance(kept.back().position, p.position) > kSamePointDistance)
            kept.push_back(p);
    }
    // A closed path joins its last point to the first by itself, so a repeated first point at the
    // end would make a segment without length.
    if (closed && kept.size() > 1 &&
        Vec3::distance(kept.back().position, kept.front().position) <= kSamePointDistance)
        kept.pop_back();
    return kept;
}

}  // namespace

RacePath::RacePath(std::vector<PathPoint> points, bool closed)
    : controls_(withoutRepeats(std::move(points), closed)), closed_(closed) {
    std::vector<Vec3> positions;
    if (controls_.size() < 2) {
        Log::warning("race path needs at least two distinct points, got " +
                     std::to_string(controls_.size()));
        for (const PathPoint& p : controls_) {
            // A single point still gets a tangent and a normal, so frameAt() can answer with it.
            positions.push_back(p.position);
            tangents_.push_back(Vec3::forward());
            normals_.push_back(perpendicularNormal(p.normal, Vec3::forward(), Vec3::up()));
        }
        samples_ = Polyline(std::move(positions));
        return;
    }
    // Four points make four segments when closed, the last one running back to the first point,
    // and three when open.
    std::size_t segments = closed_ ? controls_.size() : controls_.size() - 1;
    for (std::size_t s = 0; s < segments; ++s)
        sampleSegment(s, s + 1 == segments, positions);
    samples_ = Polyline(std::move(positions));
}

// Segments must be sampled in order: positions are appended, and the first normal of a segment may
// fall back on the last one of the segment before.
void RacePath::sampleSegment(std::size_t segment, bool includeEnd, std::vector<Vec3>& positions) {
    const auto n = static_cast<long>(controls_.size());
    // Open ends continue straight on through a mirrored neighbour.
    auto pointAt = [&](long i) {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one: with 4 points, index -1 becomes 3.
        if (closed_) return controls_[static_cast<std::size_t>((i % n + n) % n)].position;
        if (i < 0) return controls_[0].position * 2.0f - controls_[1].position;
        if (i >= n) return controls_[n - 1].position * 2.0f - controls_[n - 2].position;
        return controls_[static_cast<std::size_t>(i)].position;
    };
    const auto i = static_cast<long>(segment);
    Vec3 p0 = pointAt(i - 1), p1 = pointAt(i), p2 = pointAt(i + 1), p3 = pointAt(i + 2);
    Vec3 n1 = controls_[segment].normal;
    Vec3 n2 = controls_[static_cast<std::size_t>((i + 1) % n)].normal;

    // The count follows the straight chord: 7.9 m gives 40 steps, while 1 m would give 5 and is
    // raised to 16.
    int count = std::max(kMinSamplesPerSegment,
                         static_cast<int>(std::ceil(Vec3::distance(p1, p2) / kSampleSpacing)));
    // The end of a segment is the start of the next, so only the last segment adds it. On a closed
    // path this repeats the first position, which gives the closing stretch its length.
    int last = includeEnd ? count : count - 1;
    for (int k = 0; k <= last; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(count);
        CurvePoint c = catmullRom(p0, p1, p2, p3, u);
        Vec3 tangent = c.derivative.normalized();
        if (tangent.sqrLength() < 0.5f) tangent = (p2 - p1).normalized();
        // Where the blended normal is unusable the previous sample's normal carries on, which
        // keeps the road from turning over suddenly.
        Vec3 previous = normals_.empty() ? n1 : normals_.back();
        positions.push_back(c.position);
        tangents_.push_back(tangent);
        normals_.push_back(perpendicularNormal(Vec3::lerpUnclamped(n1, n2, u), tangent, previous));
    }
}

float RacePath::resolveDistance(float distance, EndOfPathMode mode) const {
    float total = length();
    if (total <= 0.0f) return 0.0f;
    // The exact end is in range and stays the end; in Loop mode it would otherwise wrap to 0.
    if (distance >= 0.0f && distance <= total) return distance;
    switch (mode) {
        case EndOfPathMode::Loop:
            return repeat(distance, total);
        case EndOfPathMode::Reverse:
            // On a length of 10, a distance of 13 gives 10 - |13 - 10| = 7, on the way back. A
            // distance of -3 repeats to 17 and gives 3.
            return total - std::fabs(repeat(distance, 2.0f * total) - total);
        case EndOfPathMode::Stop:
            break;
    }
    return clamp(distance, 0.0f, total);
}

RacePath::Frame RacePath::frameAt(float distance, EndOfPathMode mode, std::size_t* hint) const {
    const std::vector<Vec3>& points = samples_.points();
    if (points.empty()) return {};
    if (points.size() == 1) return {points.front(), tangents_.front(), normals_.front()};
    const float resolved = resolveDistance(distance, mode);
    Polyline::Location at = hint ? samples_.locate(resolved, *hint) : samples_.locate(resolved);
    std::size_t a = at.index, b = at.index + 1;
    Vec3 direction = Vec3::lerpUnclamped(tangents_[a], tangents_[b], at.t).normalized();
    // Opposite tangents can cancel out halfway between two samples, so the nearer start sample's
    // tangent stands in.
    if (direction.sqrLength() < 0.5f) direction = tangents_[a];
    Vec3 normal = Vec3::lerpUnclamped(normals_[a], normals_[b], at.t);
    // Blending two normals does not keep them perpendicular to the blended direction, so the
    // normal is straightened again.
    return {Vec3::lerpUnclamped(points[a], points[b], at.t), direction,
            perpendicularNormal(normal, direction, normals_[a])};
}

// The position alone: cars ask for it every frame, and the frame's direction and normal cost
// more than the point.
Vec3 RacePath::pointAtDistance(float distance, EndOfPathMode mode) const {
    const std::vector<Vec3>& points = samples_.points();
    if (points.size() < 2) return points.empty() ? Vec3{} : points.front();
    const Polyline::Location at = samples_.locate(resolveDistance(distance, mode));
    return Vec3::lerpUnclamped(points[at.index], points[at.index + 1], at.t);
}

Vec3 RacePath::directionAtDistance(float distance, EndOfPathMode mode) const {
    return frameAt(distance, mode).direction;
}

Vec3 RacePath::normalAtDistance(float distance, EndOfPathMode mode) const {
    return frameAt(distance, mode).normal;
}

Quat RacePath::rotationAtDistance(float distance, EndOfPathMode mode) const {
    Frame f = frameAt(distance, mode);
    return Quat::lookRotation(f.direction, f.normal);
}

RacePath::Pose RacePath::poseAtDistance(float distance, EndOfPathMode mode,
                                        std::size_t& hint) const {
    Frame f = frameAt(distance, mode, &hint);
    return {f.position, Quat::lookRotation(f.direction, f.normal)};
}

float RacePath::closestDistance(Vec3 p) const {
    // The window is one full length from 0, so each segment is searched. The sum of segment start
    // and offset can round to just above the length, hence the limit.
    return std::min(samples_.nearestDistance(p, 0.0f, length()), length());
}

}  // namespace engine
