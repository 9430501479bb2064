// Matrix construction, products and the general inverse.
#include "engine/core/Matrix.h"

#include <cmath>

namespace engine {

Mat4 Mat4::translation(Vec3 t) {
    // A new Mat4 is the identity, so only the last column needs filling in.
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

namespace {
// The rotation of q as a 3x3 block, row by row. Scaling the products by 2 / |q|^2 gives the
// rotation of the normalized quaternion without a square root (transforms build one of these
// for every object that moved).
std::array<float, 9> rotationBlock(Quat q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A quaternion of almost no length has no direction to normalize, and 2 / n would blow up, so
    // it counts as no rotation.
    if (n < 1e-24f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float s = 2.0f / n;
    // For q = (0, 0, 1, 1), n is 2 and s is 1, so the rows are 0 -1 0, 1 0 0 and 0 0 1: a quarter
    // turn about z that takes +x to +y, though q was never normalized.
    return {1 - s * (q.y * q.y + q.z * q.z), s * (q.x * q.y - q.w * q.z),
            s * (q.x * q.z + q.w * q.y),     s * (q.x * q.y + q.w * q.z),
            1 - s * (q.x * q.x + q.z * q.z), s * (q.y * q.z - q.w * q.x),
            s * (q.x * q.z - q.w * q.y),     s * (q.y * q.z + q.w * q.x),
            1 - s * (q.x * q.x + q.y * q.y)};
}
}  // namespace

Mat4 Mat4::rotation(Quat q) {
    return trs(Vec3::zero(), q, Vec3::one());
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// translation(t) * rotation(q) * scale(s), written out: the rotation's columns scaled, the
// translation beside them. The same numbers as the two products, for a fraction of the work.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    const std::array<float, 9> b = rotationBlock(q);
    // The block is stored by rows and Mat4 by columns, hence the indices 0, 3, 6 for the first
    // column. Each scale factor multiplies a whole column, so scaling happens along the object's
    // own axes, before the rotation.
    return {{b[0] * s.x, b[3] * s.x, b[6] * s.x, 0,  //
             b[1] * s.y, b[4] * s.y, b[7] * s.y, 0,  //
             b[2] * s.z, b[5] * s.z, b[8] * s.z, 0,  //
             t.x, t.y, t.z, 1}};
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    Mat4 r;
    // Clears the identity's diagonal too: a 1 left at (3, 3) would make w equal z + 1.
    r.m.fill(0.0f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // View space looks down +z; GL clip space wants w = z and depth in [-1, 1].
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    // With nearZ 1 and farZ 3 the two depth entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z =
    // 3 gives 3 / 3 = 1. The planes must differ, or both entries divide by zero.
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1.0f;
    return r;
}

// Maps each range linearly onto [-1, 1]: for left 0 and right 800, x is scaled by 1/400 and
// shifted by -1, so 800 lands on 1. Depth keeps its sign, nearZ going to -1 and farZ to 1, to
// match the +z view direction. The last row stays that of the identity, so w remains 1.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 2.0f / (right - left);
    r.at(1, 1) = 2.0f / (top - bottom);
    r.at(2, 2) = 2.0f / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

// The result applies o first, then this matrix.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

// Each entry summed in the same order as the general product; the terms left out are those
// of the affine rows' zeros, which add nothing to a sum that starts at +0.
Mat4 Mat4::timesAffine(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        // The last row of o is never read but taken as 0 0 0 1, so a projection must not be passed
        // as o.
        const float x = o.m[c * 4], y = o.m[c * 4 + 1], z = o.m[c * 4 + 2];
        // The leading 0.0f turns a sum of negative zeros into +0, just as the general product's
        // starting value does.
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] = 0.0f + m[row] * x + m[4 + row] * y + m[8 + row] * z;
    }
    // The 1 at the bottom of o's last column brings in this matrix's own translation, added last
    // to keep the general product's order.
    for (int row = 0; row < 4; ++row)
        r.m[12 + row] += m[12 + row];
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Scale still applies, so a unit direction may come back with another length.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Vec3 Mat4::transformProjected(Vec3 p) const {
    Vec3 v = transformPoint(p);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Where w is almost zero the undivided point is returned instead of infinities. A negative w,
    // as for a point behind a perspective view, is still divided by, which flips the signs of x
    // and y.
    return std::fabs(w) < 1e-12f ? v : v / w;
}

Mat4 Mat4::inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    // The inverse is the adjugate divided by the determinant. inv collects the adjugate's 16
    // entries, each a signed 3x3 determinant of the other elements, in the same column order as m.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of m times the first row of the adjugate gives the determinant, reusing
    // cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7
    // has a determinant of about 1e-21 and yields the identity. The caller can't tell this from a
    // true identity result.
    if (std::fabs(det) < 1e-20f) return identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
