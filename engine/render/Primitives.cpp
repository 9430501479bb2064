// Procedural primitives built with MeshBuilder.
#include "engine/render/Primitives.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// Works out the corners of simple shapes and passes them to a MeshBuilder along with the direction
// each face should look. The builder fixes the winding, so corners only have to follow the
// outline, in either sense. Box, wedge, cylinder, sphere and plane are centred on the origin,
// while strip and laneMarkings follow the given frames. Lane markings use a plain builder, so
// their colour has no variation from face to face.
MeshBuilder shadedBuilder() {
    MeshBuilder b;
    b.setFaceVariation(Primitives::kDefaultVariation);
    return b;
}

// Angle 0 lies on +x and a quarter turn on +z. With radius 1 and y 0 the result also serves as a
// direction.
Vec3 onCircle(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// The blended right vector is normalised because mixing two unit vectors shortens it: halfway
// between two at 90 degrees it is about 0.71 long.
StripFrame lerpFrame(const StripFrame& a, const StripFrame& b, float t) {
    return {Vec3::lerpUnclamped(a.position, b.position, t),
            Vec3::lerpUnclamped(a.right, b.right, t).normalized(),
            lerpUnclamped(a.width, b.width, t)};
}

Vec3 stripUp(const StripFrame& a, const StripFrame& b) {
    Vec3 forward = b.position - a.position;
    // Forward +z and right +x give up +y. World up steps in when the cross product has no
    // direction, as when both frames share a position.
    Vec3 up = Vec3::cross(forward, a.right).normalized();
    return up.sqrLength() > 0.0f ? up : Vec3::up();
}
}  // namespace

std::shared_ptr<Mesh> Primitives::box(Vec3 size, Color color) {
    MeshBuilder b = shadedBuilder();
    Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) { return Vec3{sx * h.x, sy * h.y, sz * h.z}; };
    // One face per axis direction: the four corners with that axis at its sign.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 facing;
            Vec3 c[4];
            // u and v together walk round the square, (-1,-1), (-1,1), (1,1), (1,-1), so the
            // corners form an outline and not a crossed shape.
            const float u[4] = {-1, -1, 1, 1};
            const float v[4] = {-1, 1, 1, -1};
            for (int i = 0; i < 4; ++i) {
                if (axis == 0) c[i] = corner(sign, u[i], v[i]);
                if (axis == 1) c[i] = corner(u[i], sign, v[i]);
                if (axis == 2) c[i] = corner(u[i], v[i], sign);
            }
            (axis == 0 ? facing.x : axis == 1 ? facing.y : facing.z) = sign;
            b.addQuadFacing(c[0], c[1], c[2], c[3], facing, color);
        }
    }
    return b.build();
}

std::shared_ptr<Mesh> Primitives::wedge(Vec3 size, Color color) {
    MeshBuilder b = shadedBuilder();
    Vec3 h = size * 0.5f;
    Vec3 frontL{-h.x, -h.y, -h.z}, frontR{h.x, -h.y, -h.z};
    Vec3 backLowL{-h.x, -h.y, h.z}, backLowR{h.x, -h.y, h.z};
    Vec3 backTopL{-h.x, h.y, h.z}, backTopR{h.x, h.y, h.z};
    b.addQuadFacing(frontL, frontR, backLowR, backLowL, Vec3::down(), color);
    b.addQuadFacing(backLowL, backLowR, backTopR, backTopL, Vec3::forward(), color);
    // The slope runs along (0, size.y, size.z); its dot product with this vector is zero, so the
    // vector is perpendicular to the slope, pointing up and to the front.
    b.addQuadFacing(frontL, frontR, backTopR, backTopL, Vec3{0, size.z, -size.y}, color);
    b.addTriangleFacing(frontL, backLowL, backTopL, Vec3::left(), color);
    b.addTriangleFacing(frontR, backLowR, backTopR, Vec3::right(), color);
    return b.build();
}

std::shared_ptr<Mesh> Primitives::cylinder(float radius, float height, int segments, Color color) {
    if (segments < 3) throw std::invalid_argument("a cylinder needs at least 3 segments");
    MeshBuilder b = shadedBuilder();
    float top = height * 0.5f;
    float step = 2.0f * kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i);
        float a1 = a0 + step;
        // The angle halfway along the side gives its outward direction: with 8 segments the first
        // side spans 0 to 45 degrees and faces 22.5.
        Vec3 outward = onCircle(a0 + step * 0.5f, 1.0f, 0.0f);
        b.addQuadFacing(onCircle(a0, radius, -top), onCircle(a0, radius, top),
                        onCircle(a1, radius, top), onCircle(a1, radius, -top), outward, color);
        b.addTriangleFacing(Vec3{0, top, 0}, onCircle(a0, radius, top), onCircle(a1, radius, top),
                            Vec3::up(), color);
        b.addTriangleFacing(Vec3{0, -top, 0}, onCircle(a0, radius, -top),
                            onCircle(a1, radius, -top), Vec3::down(), color);
    }
    return b.build();
}

std::shared_ptr<Mesh> Primitives::sphere(float radius, int rings, int segments, Color color) {
    if (rings < 2 || segments < 3)
        throw std::invalid_argument("a sphere needs at least 2 rings and 3 segments");
    MeshBuilder b = shadedBuilder();
    auto point = [&](int ring, int seg) {
        // Ring 0 is the bottom pole and the last ring the top: 4 rings give latitudes -90, -45, 0,
        // 45 and 90 degrees.
        float lat = -kPi * 0.5f + kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float lon = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return onCircle(lon, std::cos(lat) * radius, std::sin(lat) * radius);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s),
                 p11 = point(r + 1, s + 1);
            // The sphere is centred on the origin, so the average of the corners points outward.
            Vec3 centre = (p00 + p01 + p10 + p11) * 0.25f;
            // At the bottom p00 and p01 meet in the pole, and at the top p10 and p11 do, so one
            // triangle fills each cell there.
            if (r == 0) {
                b.addTriangleFacing(p00, p10, p11, centre, color);
            } else if (r == rings - 1) {
                b.addTriangleFacing(p00, p10, p01, centre, color);
            } else {
                b.addQuadFacing(p00, p10, p11, p01, centre, color);
            }
        }
    }
    return b.build();
}

std::shared_ptr<Mesh> Primitives::plane(float width, float depth, int cellsX, int cellsZ,
                                        Color color) {
    if (cellsX < 1 || cellsZ < 1) throw std::invalid_argument("a plane needs at least one cell");
    MeshBuilder b = shadedBuilder();
    float cw = width / static_cast<float>(cellsX), cd = depth / static_cast<float>(cellsZ);
    for (int ix = 0; ix < cellsX; ++ix) {
        for (int iz = 0; iz < cellsZ; ++iz) {
            // A width of 10 in 4 cells gives cw = 2.5 and cells starting at -5, -2.5, 0 and 2.5.
            float x0 = -width * 0.5f + cw * static_cast<float>(ix), x1 = x0 + cw;
            float z0 = -depth * 0.5f + cd * static_cast<float>(iz), z1 = z0 + cd;
            b.addQuadFacing({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, Vec3::up(), color);
        }
    }
    return b.build();
}

std::shared_ptr<Mesh> Primitives::strip(const std::vector<StripFrame>& frames, Color color) {
    if (frames.size() < 2) throw std::invalid_argument("a strip needs at least two frames");
    MeshBuilder b = shadedBuilder();
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const StripFrame& f0 = frames[i];
        const StripFrame& f1 = frames[i + 1];
        // Segments that meet at a frame compute the same two edge points from it, so the strip has
        // no gaps at bends.
        Vec3 l0 = f0.position - f0.right * (f0.width * 0.5f);
        Vec3 r0 = f0.position + f0.right * (f0.width * 0.5f);
        Vec3 l1 = f1.position - f1.right * (f1.width * 0.5f);
        Vec3 r1 = f1.position + f1.right * (f1.width * 0.5f);
        b.addQuadFacing(l0, l1, r1, r0, stripUp(f0, f1), color);
    }
    return b.build();
}

std::shared_ptr<Mesh> Primitives::laneMarkings(const std::vector<StripFrame>& frames,
                                               const LaneMarkingStyle& style) {
    if (frames.size() < 2) throw std::invalid_argument("lane markings need at least two frames");
    if (style.dashLength <= 0.0f) throw std::invalid_argument("lane dashes need a length");
    MeshBuilder b;
    // A negative gap counts as zero, so the period is at least the dash length and the loop below
    // moves forward.
    float period = style.dashLength + std::max(style.gapLength, 0.0f);
    bool solid = style.gapLength <= 0.0f;
    float start = 0.0f;  // arc length at the segment's first frame
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const StripFrame& f0 = frames[i];
        const StripFrame& f1 = frames[i + 1];
        float length = Vec3::distance(f0.position, f1.position);
        // Frames at the same position add no arc length, and skipping them avoids a division by
        // zero below.
        if (length <= 0.0f) continue;
        Vec3 up = stripUp(f0, f1);
        Vec3 lift = up * style.lift;
        float end = start + length;
        // Dash intervals [k * period, k * period + dash] that overlap this segment.
        float first = solid ? start : std::floor(start / period) * period;
        // With dash 3 and gap 2, a segment from 6 to 12 starts at dash 5 and draws 6 to 8 and 10
        // to 12. A solid line takes one pass over the whole segment.
        for (float dash = first; dash < end; dash += solid ? length : period) {
            float a = std::max(dash, start);
            float e = solid ? end : std::min(dash + style.dashLength, end);
            // The first dash may end before the segment begins: for a start of 9 it covers 5 to 8,
            // so nothing is drawn.
            if (e <= a) continue;
            StripFrame fa = lerpFrame(f0, f1, (a - start) / length);
            StripFrame fe = lerpFrame(f0, f1, (e - start) / length);
            float half = style.lineWidth * 0.5f;
            for (float offset : style.offsets) {
                // A positive lift keeps the markings out of the plane of a strip built from the
                // same frames.
                Vec3 ca = fa.position + fa.right * offset + lift;
                Vec3 ce = fe.position + fe.right * offset + lift;
                b.addQuadFacing(ca - fa.right * half, ce - fe.right * half, ce + fe.right * half,
                                ca + fa.right * half, up, style.color);
            }
        }
        // Carrying the arc length over lets a dash continue across a frame instead of restarting
        // the pattern there.
        start = end;
    }
    return b.build();
}

}  // namespace engine
