// Two- and three-component float vectors with the usual arithmetic.
#pragma once

#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

// Supplies the small value types used for positions, directions and scales. Both vectors start at
// zero, and their operators return new values, with the compound forms built on the plain ones.
// Equality compares components exactly, without tolerance. Dividing by a scalar is unchecked,
// while the helpers that divide by a length test for zero or near zero first.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is limited to 0..1, so the result stays between a and b.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) {
        t = clamp01(t);
        return a + (b - a) * t;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    // Unit vector in the same direction; the zero vector for (near) zero length.
    Vec3 normalized() const {
        float len = length();
        return len > 1e-5f ? *this / len : Vec3{};
    }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: cross(up, forward) gives right, and swapping them
    // gives left.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
    // Goes past the ends when t is outside 0..1: from 0 to 10 with t = 1.5 a component becomes 15.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float len = d.length();
        // Returning the target itself avoids overshoot and rounding residue. The zero test still
        // matters for a negative maxDelta, which moves away from the target and would otherwise
        // divide by zero here.
        if (len <= maxDelta || len == 0.0f) return target;
        return current + d / len * maxDelta;
    }
    // Unsigned angle between two directions, degrees.
    static float angle(Vec3 a, Vec3 b) {
        float denom = std::sqrt(a.sqrLength() * b.sqrLength());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio of parallel vectors just beyond 1, where acos gives NaN;
        // hence the clamp.
        return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 times (2, 0, 0), that is (3, 0, 0). A near-zero onNormal gives the zero
    // vector, so projectOnPlane then returns v unchanged.
    static Vec3 project(Vec3 v, Vec3 onNormal) {
        float sq = onNormal.sqrLength();
        return sq < 1e-15f ? Vec3{} : onNormal * (dot(v, onNormal) / sq);
    }
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
