// Procedural low-poly primitives, all centred on the origin unless said otherwise, flat-shaded
// with a gentle per-face shade variation. Roads are strips swept along plain frames so any
// path type can feed them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// One cross-section of a strip: its centre, the unit direction to its right and its full width.
struct StripFrame {
    Vec3 position;
    Vec3 right;
    float width = 1.0f;
};

struct LaneMarkingStyle {
    std::vector<float> offsets;  // lateral positions of the lines, metres right of the centre
    float lineWidth = 0.15f;
    float dashLength = 3.0f;
    float gapLength = 3.0f;  // 0: solid lines
    float lift = 0.02f;      // above the road surface, against depth fighting
    Color color = Color::rgb255(245, 245, 235);
};

struct Primitives {
    static constexpr float kDefaultVariation = 0.05f;

    static std::shared_ptr<Mesh> box(Vec3 size, Color color = Color::white());
    // A ramp: full footprint, rising from the bottom edge at -z to full height at +z.
    static std::shared_ptr<Mesh> wedge(Vec3 size, Color color = Color::white());
    // Axis along y.
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 12,
                                          Color color = Color::white());
    static std::shared_ptr<Mesh> sphere(float radius, int rings = 6, int segments = 10,
                                        Color color = Color::white());
    // Facing up (+y), in the x-z plane, split into cells that take their own shades.
    static std::shared_ptr<Mesh> plane(float width, float depth, int cellsX = 1, int cellsZ = 1,
                                       Color color = Color::white());
    // The surface between consecutive frames, facing up; needs at least two frames.
    static std::shared_ptr<Mesh> strip(const std::vector<StripFrame>& frames,
                                       Color color = Color::white());
    // Dashed or solid lines along the same frames (a second mesh drawn over the strip).
    static std::shared_ptr<Mesh> laneMarkings(const std::vector<StripFrame>& frames,
                                              const LaneMarkingStyle& style);
};

}  // namespace engine
