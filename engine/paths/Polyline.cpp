// Polyline: cumulative lengths, binary-search lookup and the windowed nearest-point search.
#include "engine/paths/Polyline.h"

#include <algorithm>
#include <limits>

namespace engine {

// Builds a table of the length from the first point to each point, and answers distance queries
// from it. The table has one entry per point and never decreases, which the binary search in
// segmentAt() needs. locate() turns a distance into a segment and a fraction, which the point and
// direction queries then use. nearestDistance() starts from the same lookup but walks on segment
// by segment, going round past the end.
Polyline::Polyline(std::vector<Vec3> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vec3::distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
}

std::size_t Polyline::segmentAt(float d, std::size_t from) const {
    // Finds the first point beyond d and steps back one. With the table 0, 2, 5 a distance of 2
    // gives segment 1, and 5 finds nothing beyond, so the last segment answers. At least two
    // points are needed.
    auto above = std::upper_bound(cumulative_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                  cumulative_.end(), d);
    return above == cumulative_.end() ? points_.size() - 2
                                      : static_cast<std::size_t>(above - cumulative_.begin()) - 1;
}

Polyline::Location Polyline::at(std::size_t i, float d) const {
    float segment = cumulative_[i + 1] - cumulative_[i];
    // Repeated points make a segment of no length, which answers fraction 0 instead of dividing by
    // zero.
    return {i, segment > 0.0f ? clamp01((d - cumulative_[i]) / segment) : 0.0f};
}

Polyline::Location Polyline::locate(float distance) const {
    if (points_.size() < 2) return {};
    float d = clamp(distance, 0.0f, length());
    return at(segmentAt(d, 0), d);
}

Polyline::Location Polyline::locate(float distance, std::size_t& hint) const {
    if (points_.size() < 2) return {};
    // A step of a frame crosses a few samples at most; a longer way is searched for.
    constexpr int kSteps = 4;
    const float d = clamp(distance, 0.0f, length());
    const std::size_t last = points_.size() - 2;
    std::size_t i = std::min(hint, last);
    if (!(cumulative_[i] <= d)) {  // behind the hint (or not a number): the whole table
        i = segmentAt(d, 0);
    } else {
        int steps = 0;
        // Stopping at the last segment keeps i + 1 inside the table and lets d equal to the full
        // length answer there.
        while (i < last && cumulative_[i + 1] <= d && steps < kSteps) {
            ++i;
            ++steps;
        }
        // The walk ran out of steps, so the rest is searched from i on. The start of segment i is
        // at or before d here, as segmentAt() requires.
        if (steps == kSteps) i = segmentAt(d, i);
    }
    hint = i;
    return at(i, d);
}

Vec3 Polyline::pointAt(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.front();
    Location at = locate(distance);
    return Vec3::lerpUnclamped(points_[at.index], points_[at.index + 1], at.t);
}

Vec3 Polyline::segmentDirectionAt(float distance) const {
    if (points_.size() < 2) return {};
    Location at = locate(distance);
    return (points_[at.index + 1] - points_[at.index]).normalized();
}

float Polyline::nearestDistance(Vec3 p, float from, float window) const {
    float total = length();
    // A positive length also means at least two points. Without it the loop below would never
    // advance segmentStart.
    if (total <= 0.0f) return from;
    float end = from + window;
    // For a length of 10 and from = 23 the lookup uses 3. If that segment starts at 2, its
    // unwrapped start is 22, and results keep counting from there.
    float wrapped = repeat(from, total);
    std::size_t segment = locate(wrapped).index;
    std::size_t segments = points_.size() - 1;
    // Unwrapped distance at which the current segment starts.
    float segmentStart = from - (wrapped - cumulative_[segment]);
    float best = from;
    float bestSq = std::numeric_limits<float>::infinity();
    while (segmentStart <= end) {
        float segmentLength = cumulative_[segment + 1] - cumulative_[segment];
        // Only the part of the segment inside the window counts. With the start at 22, from = 23
        // and end = 27 that is 1 to 5 along the segment, or less if it is shorter.
        float lo = std::max(0.0f, from - segmentStart);
        float hi = std::min(segmentLength, end - segmentStart);
        if (segmentLength > 0.0f && lo <= hi) {
            Vec3 a = points_[segment];
            Vec3 dir = (points_[segment + 1] - a) / segmentLength;
            // dir has unit length, so the dot product is a distance along the segment, and the
            // clamp keeps it in the allowed part.
            float s = clamp(Vec3::dot(p - a, dir), lo, hi);
            float sq = (a + dir * s - p).sqrLength();
            if (sq < bestSq) {
                bestSq = sq;
                best = segmentStart + s;
            }
        }
        segmentStart += segmentLength;
        // The index goes back to the first segment while segmentStart keeps growing, so a match
        // after the start line is larger than one before it.
        segment = (segment + 1) % segments;
    }
    return best;
}

}  // namespace engine
