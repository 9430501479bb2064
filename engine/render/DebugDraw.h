// DebugDraw: developer shapes in world space (lines, rays, wire boxes and spheres) for the frame
// they are drawn in. They show only in the debug overlay (toggled with F3 in the window) and
// cost nothing but a list entry otherwise.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

struct DebugDraw {
    static void line(Vec3 from, Vec3 to, Color color = Color::white());
    static void ray(Vec3 origin, Vec3 direction,
                    Color color = Color::white());  // to origin + direction
    static void wireBox(Vec3 centre, Vec3 size, Color color = Color::white(),
                        Quat rotation = Quat::identity());
    static void wireSphere(Vec3 centre, float radius, Color color = Color::white());
};

}  // namespace engine
