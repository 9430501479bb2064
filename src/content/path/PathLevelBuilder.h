// PathLevelBuilder: the one way every path race level is made. A level is a course (a centre
// line seen from above, walked as straights and arcs), a height profile along it (hills, and
// jumps over gaps in the road), and what stands along it by distance: boost zones, placed
// traffic and police, and rows of scenery. The builder lays the race path through the course
// with its normal level and across the road, the road on its deck, the ground under
// everything, the jumps' ramps and landing decks, the camera cues and the finish line, and
// hands them to the level's PathLevelInit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

// Where the level's fixed marks stand, metres along the race path.
namespace PathLevelMarks {
inline constexpr float kStartCue = 30.0f;
inline constexpr float kFinishCueBeforeEnd = 60.0f;
inline constexpr float kFinishLineBeforeEnd = 20.0f;
}  // namespace PathLevelMarks

// A jump: the road climbs a ramp to its lip, breaks off over a gap and picks up again on a
// landing deck, from where it runs back down. Metres.
namespace PathLevelJump {
inline constexpr float kRampLength = 40.0f;
inline constexpr float kHeight = 3.0f;
inline constexpr float kGap = 24.0f;
inline constexpr float kDeckLength = 20.0f;
inline constexpr float kDropLength = 40.0f;
}  // namespace PathLevelJump

// A point of a course: where it is seen from above, its heading (degrees, 0 along +z, positive
// toward +x) and how far along the course it lies.
struct CoursePoint {
    engine::Vec2 position;  // x, z
    float heading = 0.0f;
    float distance = 0.0f;
};

// A centre line walked from a start: straights and arcs, sampled every few metres.
class PathCourse {
  public:
    explicit PathCourse(engine::Vec2 start = {}, float headingDegrees = 0.0f);
    PathCourse& straight(float metres);
    // An arc of the given radius; positive degrees turn right, negative left.
    PathCourse& turn(float radius, float degrees);

    float length() const { return points_.back().distance; }
    const std::vector<CoursePoint>& points() const { return points_; }
    // The point at a distance along the course, between the samples.
    CoursePoint at(float distance) const;

  private:
    void step(float metres, float turnDegrees);
    std::vector<CoursePoint> points_;
};

// The road's height above the level's ground base at a distance, eased between keys.
struct PathLevelHill {
    float distance;
    float height;
};

enum class PathLevelCarKind { Police, SmallCar, BigCar };

struct PathLevelCar {
    PathLevelCarKind kind;
    float distance;  // along the course, metres
    float offset;    // across the road, metres right of the centre
    int variant = 0;
};

enum class PathLevelProp { Tree, Palm, Building, Rock, Cliff, Lamp, Billboard };

// A row of scenery: one prop every `spacing` metres (give or take a third) on the chosen sides,
// between `near` and `far` metres from the road's centre.
struct PathLevelScenery {
    PathLevelProp prop;
    float spacing;
    float near;
    float far;
    int side = 0;  // -1 left, +1 right, 0 both
};

struct PathLevelLook {
    engine::Color sky = engine::Color::rgb255(120, 180, 230);  // at the horizon
    engine::Color skyTop = engine::Color::rgb255(70, 125, 205);
    engine::Color ground = engine::Color::rgb255(110, 160, 80);
    engine::Color roadSides = engine::Color::rgb255(150, 144, 132);
    engine::Color sunColor = engine::Color::rgb255(255, 244, 225);
    engine::Vec3 sunDirection{-0.45f, -0.8f, 0.35f};
    float fogStart = 60.0f;
    float fogEnd = 260.0f;
    bool seaOnLeft = false;  // water beyond a beach left of the whole course
    engine::Color sea = engine::Color::rgb255(40, 110, 170);
    // The road's dress: shoulders, kerb stripes and guard rails (height 0: none).
    engine::Color shoulder = engine::Color::rgb255(120, 120, 124);
    engine::Color kerb = engine::Color::rgb255(220, 50, 50);
    engine::Color barrier = engine::Color::rgb255(214, 218, 224);
    float barrierHeight = 0.8f;
    // The sun disc's bearing to the right of the race camera's heading, degrees: off the
    // middle, where the level number stands.
    float sunBearingOffset = 6.0f;
    // Clouds scattered round the horizon, their number and tint.
    int clouds = 9;
    engine::Color cloud = engine::Color::rgb255(255, 255, 255, 235);
};

struct PathLevelPlan {
    PathCourse course;
    std::vector<PathLevelHill> hills;
    std::vector<float> jumps;   // course distance of each ramp's lip
    std::vector<float> boosts;  // course distance of each boost zone
    std::vector<PathLevelCar> cars;
    std::vector<PathLevelScenery> scenery;
    PathLevelLook look;
    std::uint32_t seed = 1;  // the scenery's own random stream: the same level every load
};

// The road's height at a course distance: the hills plus any jump's ramp, arc and deck.
float PathLevelHeight(const PathLevelPlan& plan, float distance);
// Height of the ground at a course distance and a distance across from the course (right
// positive): on the embankment under raised road, else the level's flat ground. Not meaningful
// under the road's own deck.
float PathLevelGroundHeight(const PathLevelPlan& plan, float distance, float across);
// Builds the level into the scene being loaded.
void BuildPathLevel(const PathLevelPlan& plan);
