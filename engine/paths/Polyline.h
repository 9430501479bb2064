// Polyline: points joined by straight segments with a cumulative length table, so that points
// at a travelled distance and the distance nearest to a point are found by binary search and
// projection. The shared base of race paths (dense samples) and waypoint circuits.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Polyline {
  public:
    // Where a distance falls: between points[index] and points[index + 1], at fraction t.
    struct Location {
        std::size_t index = 0;
        float t = 0.0f;
    };

    Polyline() = default;
    explicit Polyline(std::vector<Vec3> points);

    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Length from the first point to points[index].
    float distanceAt(std::size_t index) const { return cumulative_[index]; }

    // The distance is clamped to 0..length; a polyline of one point always answers index 0.
    Location locate(float distance) const;
    // The same answer, searched for from segment `hint` on, which then holds the segment found:
    // a caller whose distance grows a little from one call to the next (a car along its path)
    // finds it in a step or two instead of a search of the whole table. Any hint will do.
    Location locate(float distance, std::size_t& hint) const;
    Vec3 pointAt(float distance) const;
    // Direction of the segment the distance falls on; zero for a polyline without length.
    Vec3 segmentDirectionAt(float distance) const;

    // The distance in [from, from + window] whose point lies nearest to p, reading the polyline
    // as a loop (a distance past the end continues from the start), so the result may exceed
    // length(). Of equally near points the earliest wins. Returns from for a polyline without
    // length.
    float nearestDistance(Vec3 p, float from, float window) const;

  private:
    // The last segment whose start is at or before d (d in 0..length, cumulative_[from] <= d).
    std::size_t segmentAt(float d, std::size_t from) const;
    Location at(std::size_t segment, float d) const;

    std::vector<Vec3> points_;
    std::vector<float> cumulative_;
};

}  // namespace engine
