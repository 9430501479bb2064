// Quaternion construction, interpolation and the Euler conversion of the engine's convention.
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

// Builds unit quaternions and reads them back, taking degrees from callers and working in radians
// and half angles. euler chains three angleAxis turns, and eulerAngles recovers such angles from
// the matrix terms of the same order. lookRotation goes through a rotation matrix and falls back
// on fromToRotation when its two directions are parallel. slerp and rotateTowards only choose a
// fraction, and slerpUnclamped does the blending.
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

Quat Quat::rescaled(float n) const {
    if (n < 1e-24f) return identity();
    const float inverse = 1.0f / std::sqrt(n);
    return {x * inverse, y * inverse, z * inverse, w * inverse};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrLength() < 1e-12f) {
        // forward parallel to up: any right axis perpendicular to forward will do.
        return fromToRotation(Vec3::forward(), f);
    }
    Vec3 u = Vec3::cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The trace is 4w² - 1, so a positive one means w is large enough to divide by. Otherwise the
    // largest diagonal entry picks x, y or z, which keeps s well away from zero. The identity
    // matrix has trace 3, giving s = 4 and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized();
    Vec3 b = to.normalized();
    float d = Vec3::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product vanishes and 1 + d nears zero, so a half turn
    // about a perpendicular axis is used. Up replaces right when a itself lies along right.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // Adding 1 to the dot product halves the angle without trigonometry. At 90 degrees c has
    // length 1 and d is 0, so normalizing gives 0.7071 for both parts, the sine and cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    // q and -q are the same rotation, so flipping b changes only the path.
    if (d < 0.0f) {  // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to parallel, sin(theta) is too small to divide by, so a normalized straight blend
    // stands in.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    // Quaternions hold half angles, hence the factor 2. Differences below roughly 0.16 degrees
    // read as zero, which makes rotateTowards land exactly on its target.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    if (total <= 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped, so a
    // negative limit turns away from the target.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // For q = qy * qx * qz the rotation matrix has m12 = -sin(x); the others follow.
    Quat q = normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Gimbal lock: x is +-90; fold z into y.
        ex = sx > 0 ? 90.0f : -90.0f;
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        // At x = 90 only y - z is determined, so (90, 50, 20) comes back as (90, 30, 0). At x =
        // -90 it is y + z.
        ey = std::atan2(sx > 0 ? m01 : -m01, m00) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sx) * kRadToDeg;
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22) * kRadToDeg;
        ez = std::atan2(m10, m11) * kRadToDeg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

}  // namespace engine
