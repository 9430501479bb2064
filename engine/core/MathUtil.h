// Scalar helpers shared by the whole engine: interpolation, clamping, angles, bitwise equality.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Tolerance used by approximately(): relative to the larger magnitude, with a floor near zero.
inline constexpr float kEpsilon = 1e-6f;

// Bit for bit, so a write skipped as equal would have stored the very same value (-0 and 0
// differ, a NaN equals itself). For plain values without padding.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline float clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

// Whole-number counts (money, levels, kills) are ints that stop at the ends of their range
// instead of wrapping round: a value past it, a sum, and a float cut toward zero (NaN is 0).
inline int clampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
inline int saturatingAdd(int a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(static_cast<long long>(a), b, &sum))
        return b > 0 ? INT_MAX : INT_MIN;
    return clampToInt(sum);
}
inline int truncToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(
        std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// t is clamped to [0, 1]; lerpUnclamped extrapolates.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// Moves current toward target by at most maxDelta, never overshooting.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(kEpsilon * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

inline float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Wraps t into [0, length).
inline float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace engine
