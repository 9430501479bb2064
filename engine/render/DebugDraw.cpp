// Debug shapes as line lists of the running world's render system.
#include "engine/render/DebugDraw.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Breaks rays, boxes and spheres down into single segments that all pass through line(), which
// queues them on the current world's render system, creating that service if needed. Without a
// current world the shapes are silently dropped.
void DebugDraw::line(Vec3 from, Vec3 to, Color color) {
    if (World* w = World::currentOrNull())
        w->ensureService<RenderSystem>().addDebugLine({from, to, color});
}

void DebugDraw::ray(Vec3 origin, Vec3 direction, Color color) {
    line(origin, origin + direction, color);
}

void DebugDraw::wireBox(Vec3 centre, Vec3 size, Color color, Quat rotation) {
    Vec3 h = size * 0.5f;
    auto corner = [&](int i) {
        // Bits 0, 1 and 2 of the index pick the positive side of x, y and z: corner 5 is +x, -y,
        // +z.
        Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        return centre + rotation * local;
    };
    // The 12 edges join corners that differ in exactly one axis bit.
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Starting only from the end whose bit is clear draws each edge once: 0 to 1, but not
            // 1 to 0.
            if (!(i & bit)) line(corner(i), corner(i | bit), color);
        }
    }
}

void DebugDraw::wireSphere(Vec3 centre, float radius, Color color) {
    constexpr int kSegments = 24;
    for (int axis = 0; axis < 3; ++axis) {
        auto point = [&](int i) {
            float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
            float c = std::cos(a) * radius, s = std::sin(a) * radius;
            if (axis == 0) return centre + Vec3{0, c, s};
            if (axis == 1) return centre + Vec3{c, 0, s};
            return centre + Vec3{c, s, 0};
        };
        // Each of the three circles has 24 segments of 15 degrees; point 24 lands back on point 0
        // and closes it.
        for (int i = 0; i < kSegments; ++i)
            line(point(i), point(i + 1), color);
    }
}

}  // namespace engine
