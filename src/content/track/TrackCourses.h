// TrackCourses: the shapes of the track race's two courses: a stadium oval whose turns are banked
// and a mountain road that climbs and falls through its bends. A course is its centre line,
// sampled every metre from its first point, with the road's roll there; the race's paths, the
// road and the scenery are all laid along it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"

inline constexpr int kTrackCount = 2;

struct TrackCourse {
    std::string name;
    std::vector<engine::Vec3> centre;  // one point a metre, world
    std::vector<float> bank;           // degrees of roll at each point; > 0 lifts the left edge
    bool stadium = false;              // the oval with its stands, else the mountain road
    // Where the race runs along the centre line, metres from its first point: the player's car
    // starts at kPlayerStart; the finish line and the end of the player's path.
    float finish = 0.0f;
    float end = 0.0f;
    // The opponents' and the traffic's paths run on this far past the end of the player's: a
    // car sent ahead of the player near the finish finds road rather than the last waypoint,
    // where every such car would pile up.
    float runOut = 0.0f;

    float length() const { return static_cast<float>(centre.size() - 1); }
    // The centre line and its frame at a distance (clamped to the course): position, forward
    // (along the road, level), right (across it, level).
    engine::Vec3 pointAt(float metres) const;
    engine::Vec3 forwardAt(float metres) const;
    engine::Vec3 rightAt(float metres) const;
    float bankAt(float metres) const;
    // A point across the road: `across` metres to the right of the centre, on the banked surface.
    engine::Vec3 surfaceAt(float metres, float across) const;
};

// Metres along the centre line where the player's car starts. Every path begins at 0, so the
// grid has room behind the player's car as well as ahead of it.
inline constexpr float kPlayerStart = 30.0f;
// The road's half width, the opponents' lanes either side of the centre and the shoulders beyond
// the road that still carry a car.
inline constexpr float kRoadHalfWidth = 9.0f;
inline constexpr float kOpponentLane = 2.5f;
inline constexpr float kShoulder = 7.0f;

// Index 0 the stadium, 1 the mountain; others wrap round.
const TrackCourse& TrackCourseOf(int index);
