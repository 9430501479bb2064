// 4x4 column-major matrices for transforms (translation, rotation, scale) and projections.
#pragma once

#include <array>

#include "engine/core/Quaternion.h"

namespace engine {

struct Mat4 {
    // m[column * 4 + row], as OpenGL expects.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scale(Vec3 s);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Perspective projection for the engine's left-handed view space (+z into the screen)
    // mapped to GL clip space. fovY in degrees.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    // *this * o for two affine matrices (last row 0 0 0 1, as trs makes them): the same
    // numbers as the general product, for about a third of the work.
    Mat4 timesAffine(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;      // with translation, no perspective divide
    Vec3 transformDirection(Vec3 d) const;  // without translation
    Vec3 transformProjected(Vec3 p) const;  // with perspective divide
    Mat4 inverse() const;                   // general inverse; identity if singular
};

}  // namespace engine
