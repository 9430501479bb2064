// The two courses' centre lines: the stadium's straights and banked half circles, the mountain's
// bends with their climbs and descents.
#include "content/track/TrackCourses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace {
using engine::Vec3;

constexpr float kPi = 3.14159265f;
constexpr float kStadiumBank = 14.0f;  // degrees, in the turns
constexpr float kMountainBank = 4.0f;
constexpr int kBankSmoothing = 20;  // metres either side over which the roll eases in

// A piece of road: a length and how far it turns (degrees, > 0 to the right) and climbs (metres)
// over it.
struct Piece {
    float length;
    float turn;
    float climb;
};

// Walks the pieces one metre at a time from the start, heading along -z.
std::vector<Vec3> Walk(const std::vector<Piece>& pieces, Vec3 start) {
    std::vector<Vec3> points{start};
    float heading = 180.0f;  // degrees about y; 0 along +z
    Vec3 at = start;
    for (const Piece& piece : pieces) {
        const int steps = static_cast<int>(piece.length);
        for (int i = 0; i < steps; ++i) {
            heading += piece.turn / static_cast<float>(steps);
            const float r = heading * kPi / 180.0f;
            // The climb eases in and out over the piece.
            const float t0 = static_cast<float>(i) / static_cast<float>(steps);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(steps);
            const auto ease = [](float t) { return t * t * (3.0f - 2.0f * t); };
            at = at + Vec3{std::sin(r), 0.0f, std::cos(r)} +
                 Vec3{0.0f, piece.climb * (ease(t1) - ease(t0)), 0.0f};
            points.push_back(at);
        }
    }
    return points;
}

// Roll from how sharply the road turns, eased in over kBankSmoothing metres; the outside of a
// bend is lifted.
std::vector<float> Banking(const std::vector<Vec3>& c, float most, bool closed) {
    const int n = static_cast<int>(c.size());
    std::vector<float> turn(static_cast<std::size_t>(n), 0.0f);
    for (int i = 1; i + 1 < n; ++i) {
        const Vec3 a = (c[i] - c[i - 1]);
        const Vec3 b = (c[i + 1] - c[i]);
        const float cross = a.z * b.x - a.x * b.z;  // > 0 turning right
        turn[static_cast<std::size_t>(i)] = cross;
    }
    std::vector<float> bank(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (int k = -kBankSmoothing; k <= kBankSmoothing; ++k) {
            int j = i + k;
            if (closed) j = ((j % (n - 1)) + (n - 1)) % (n - 1);
            sum += turn[static_cast<std::size_t>(std::clamp(j, 0, n - 1))];
        }
        const float curvature = sum / (2 * kBankSmoothing + 1);  // radians a metre
        bank[static_cast<std::size_t>(i)] = std::clamp(curvature * 900.0f, -most, most);
    }
    return bank;
}

TrackCourse Stadium() {
    // Two straights of 260 m joined by half circles of 70 m radius, once round.
    constexpr float kStraight = 260.0f;
    constexpr float kTurnLength = kPi * 70.0f;
    TrackCourse course;
    course.name = "Stadium";
    course.stadium = true;
    course.centre = Walk({{kStraight * 0.5f, 0, 0},
                          {kTurnLength, 180.0f, 0},
                          {kStraight, 0, 0},
                          {kTurnLength, 180.0f, 0},
                          {kStraight * 0.5f, 0, 0}},
                         {0, 0, 0});
    course.bank = Banking(course.centre, kStadiumBank, true);
    // One lap: the line stands a few metres behind the player's start.
    course.finish = course.length() + kPlayerStart - 10.0f;
    course.end = course.finish + 20.0f;
    course.runOut = 80.0f;
    return course;
}

TrackCourse Mountain() {
    TrackCourse course;
    course.name = "Mountain";
    course.centre = Walk({{80, 0, 0},
                          {120, -70.0f, 14.0f},
                          {90, 0, 12.0f},
                          {110, 120.0f, 10.0f},
                          {70, 0, -8.0f},
                          {130, -150.0f, 16.0f},
                          {100, 30.0f, -14.0f},
                          {120, 90.0f, 18.0f},
                          {90, -40.0f, -6.0f},
                          {230, 0, 0}},
                         {0, 0, 0});
    course.bank = Banking(course.centre, kMountainBank, false);
    course.runOut = 85.0f;
    course.end = course.length() - course.runOut;
    course.finish = course.end - 30.0f;
    return course;
}

// The stadium's lap runs on past its first point: the centre line wraps.
float Wrap(const TrackCourse& c, float metres) {
    const float length = c.length();
    if (!c.stadium) return std::clamp(metres, 0.0f, length);
    const float m = std::fmod(metres, length);
    return m < 0 ? m + length : m;
}
}  // namespace

Vec3 TrackCourse::pointAt(float metres) const {
    const float m = Wrap(*this, metres);
    const auto i = static_cast<std::size_t>(std::min(m, length() - 1.0f));
    return Vec3::lerp(centre[i], centre[i + 1], m - static_cast<float>(i));
}

Vec3 TrackCourse::forwardAt(float metres) const {
    const float m = Wrap(*this, metres);
    const auto i = static_cast<std::size_t>(std::min(m, length() - 1.0f));
    const Vec3 d = centre[i + 1] - centre[i];
    return Vec3{d.x, 0.0f, d.z}.normalized();
}

Vec3 TrackCourse::rightAt(float metres) const {
    const Vec3 f = forwardAt(metres);
    return {f.z, 0.0f, -f.x};
}

float TrackCourse::bankAt(float metres) const {
    const float m = Wrap(*this, metres);
    const auto i = static_cast<std::size_t>(std::min(m, length() - 1.0f));
    return engine::lerp(bank[i], bank[i + 1], m - static_cast<float>(i));
}

Vec3 TrackCourse::surfaceAt(float metres, float across) const {
    const float r = bankAt(metres) * kPi / 180.0f;
    return pointAt(metres) + rightAt(metres) * (across * std::cos(r)) +
           Vec3{0.0f, -across * std::sin(r), 0.0f};
}

const TrackCourse& TrackCourseOf(int index) {
    static const TrackCourse courses[kTrackCount] = {Stadium(), Mountain()};
    return courses[((index % kTrackCount) + kTrackCount) % kTrackCount];
}
