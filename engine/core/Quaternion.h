// Unit quaternions for rotations, with the engine's Euler convention:
// Euler (x, y, z) in degrees turns about z, then x, then y (fixed axes), q = qy * qx * qz.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Rotation whose +z is forward and whose +y lies in the plane of forward and up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
    static Quat slerpUnclamped(Quat a, Quat b, float t);
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);

    // Euler angles of this rotation, each in [0, 360).
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Products of unit quaternions (a wheel's turn every frame, a parent's rotation times a
    // child's) stay unit to within rounding: those come back as they are, without a square root.
    Quat normalized() const {
        const float n = x * x + y * y + z * z + w * w;
        return std::fabs(n - 1.0f) < 1e-6f ? *this : rescaled(n);
    }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Inline: world poses of every moving part pass through here many times a frame.
    Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v), q the vector part.
        const Vec3 q{x, y, z};
        const Vec3 t = Vec3::cross(q, v) * 2.0f;
        return v + t * w + Vec3::cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;

  private:
    Quat rescaled(float sqrLength) const;  // to unit length, identity for (near) zero
};

}  // namespace engine
