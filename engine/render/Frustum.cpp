// Frustum planes (Gribb and Hartmann's extraction from the clip matrix) and sphere tests.
#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

Frustum::Frustum(const Mat4& viewProj) {
    // Clip space: -w <= x, y, z <= w, i.e. row3 ± row_i >= 0 for i = 0, 1, 2.
    auto row = [&](int r) {
        return std::array<float, 4>{viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2),
                                    viewProj.at(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    int k = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            const float length = n.length();
            if (length > 0.0f) {
                n = n / length;
                d /= length;
            }
            planes_[k++] = {n, d};
        }
    }
}

bool Frustum::intersectsSphere(Vec3 centre, float radius) const {
    for (const Plane& p : planes_) {
        if (Vec3::dot(p.normal, centre) + p.offset < -radius) return false;
    }
    return true;
}

bool Frustum::intersectsMesh(const Mesh& mesh, const Mat4& model) const {
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    const Vec3 centre = model.transformPoint((lo + hi) * 0.5f);
    // The longest axis of the model matrix bounds how far it stretches the box.
    float stretch = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis{model.at(0, c), model.at(1, c), model.at(2, c)};
        stretch = std::max(stretch, axis.length());
    }
    return intersectsSphere(centre, (hi - lo).length() * 0.5f * stretch);
}

}  // namespace engine
