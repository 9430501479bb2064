// The low-poly car model: each body kind is a few convex side profiles pushed out across the car.
#include "race/CarModel.h"

#include <algorithm>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

using engine::Color;
using engine::Material;
using engine::Primitives;
using engine::Vec2;
using engine::Vec3;

namespace {
// How a block's faces are coloured: all body; cabin (roof on top, glass round the sides with a
// frame of body colour); or the dark of bumpers and trim.
enum class Role { Body, Cabin, Dark };

// A convex side outline, (z as a share of the length from -0.5 at the tail to 0.5 at the nose,
// y metres above the ground for wheels of 0.38 m), pushed out to a share of the car's width
// around a share of it off the centre line.
struct Block {
    // It must stay convex and not empty: Extrude fans the sides out from the mean of the corners
    // and uses that point to tell outside from inside.
    std::vector<Vec2> outline;  // round the edge, either way
    float width = 1.0f;
    Role role = Role::Body;
    // A share of the width, like `width`. The pickup's bed wall with width 0.08 and x 0.46 runs
    // from 0.42 to 0.5 of the car's width, so its outer face is flush with the body.
    float x = 0.0f;
};

struct BodyPlan {
    // The order matters: the first block is the main body, which build uses to place lights and
    // bumpers and deckHeight measures. One block must have the Cabin role, because roofSpan looks
    // for it.
    std::vector<Block> blocks;
    // Must lie between the lowest and highest corner of the first block, or Reach finds no edge to
    // put the lights on.
    float lights;  // height of the head and tail lights, metres
};

// The wheel radius the outlines below are drawn for; at this radius Lift is 0.
constexpr float kStockWheel = 0.38f;

BodyPlan PlanOf(CarBody kind) {
    switch (kind) {
        // The cabin's base at 0.86 lies slightly below the body's top line at both ends, so the
        // two blocks overlap and no gap shows between them.
        case CarBody::Sedan:
            return {{{{{-0.5f, 0.3f},
                       {-0.5f, 0.8f},
                       {-0.44f, 0.88f},
                       {-0.18f, 0.9f},
                       {0.18f, 0.88f},
                       {0.46f, 0.78f},
                       {0.5f, 0.62f},
                       {0.5f, 0.3f}}},
                     {{{-0.34f, 0.86f}, {-0.22f, 1.3f}, {0.06f, 1.32f}, {0.22f, 0.86f}},
                      0.82f,
                      Role::Cabin}},
                    0.66f};
        case CarBody::Hatchback:
            return {{{{{-0.5f, 0.3f},
                       {-0.5f, 0.86f},
                       {-0.1f, 0.92f},
                       {0.3f, 0.88f},
                       {0.5f, 0.68f},
                       {0.5f, 0.3f}}},
                     {{{-0.49f, 0.88f}, {-0.45f, 1.38f}, {0.08f, 1.4f}, {0.3f, 0.88f}},
                      0.84f,
                      Role::Cabin}},
                    0.7f};
        case CarBody::Coupe:
            return {{{{{-0.5f, 0.3f},
                       {-0.5f, 0.74f},
                       {-0.4f, 0.82f},
                       {0.2f, 0.82f},
                       {0.48f, 0.7f},
                       {0.5f, 0.56f},
                       {0.5f, 0.3f}}},
                     {{{-0.4f, 0.8f}, {-0.14f, 1.2f}, {0.02f, 1.21f}, {0.2f, 0.8f}},
                      0.8f,
                      Role::Cabin}},
                    0.62f};
        case CarBody::Sports:
            return {{{{{-0.5f, 0.28f},
                       {-0.5f, 0.72f},
                       {-0.3f, 0.8f},
                       {0.16f, 0.76f},
                       {0.5f, 0.48f},
                       {0.5f, 0.28f}}},
                     {{{-0.24f, 0.76f}, {-0.08f, 1.08f}, {0.04f, 1.09f}, {0.2f, 0.74f}},
                      0.72f,
                      Role::Cabin}},
                    0.56f};
        case CarBody::Muscle:
            // The last block is the scoop: its base at 0.85 is sunk 0.01 into the bonnet, which is
            // level at 0.86 there.
            return {{{{{-0.5f, 0.3f},
                       {-0.5f, 0.8f},
                       {-0.34f, 0.86f},
                       {0.46f, 0.86f},
                       {0.5f, 0.72f},
                       {0.5f, 0.3f}}},
                     {{{-0.34f, 0.84f}, {-0.22f, 1.24f}, {-0.04f, 1.25f}, {0.1f, 0.84f}},
                      0.8f,
                      Role::Cabin},
                     {{{0.12f, 0.85f}, {0.14f, 0.98f}, {0.3f, 0.98f}, {0.34f, 0.85f}},
                      0.3f,
                      Role::Dark}},
                    0.68f};
        case CarBody::Pickup:
            // After the body and cab come the dark bed floor, with its top at 0.96, and two side
            // walls up to 1.16, which leaves a bed 0.2 m deep. The walls share one outline and
            // differ only in the sign of x, so change both together.
            return {
                {{{{-0.5f, 0.34f}, {-0.5f, 0.92f}, {0.3f, 0.94f}, {0.5f, 0.84f}, {0.5f, 0.34f}}},
                 {{{-0.06f, 0.9f}, {-0.04f, 1.52f}, {0.16f, 1.54f}, {0.3f, 0.9f}},
                  0.9f,
                  Role::Cabin},
                 {{{-0.49f, 0.9f}, {-0.49f, 0.96f}, {-0.07f, 0.96f}, {-0.07f, 0.9f}},
                  0.86f,
                  Role::Dark},
                 {{{-0.5f, 0.9f}, {-0.5f, 1.16f}, {-0.06f, 1.16f}, {-0.06f, 0.9f}},
                  0.08f,
                  Role::Body,
                  -0.46f},
                 {{{-0.5f, 0.9f}, {-0.5f, 1.16f}, {-0.06f, 1.16f}, {-0.06f, 0.9f}},
                  0.08f,
                  Role::Body,
                  0.46f}},
                0.74f};
        // The last three blocks are the wing: a blade across the full width from 1.0 to 1.06 and
        // two thin posts. The posts start at 0.66, inside the body, and end at 1.0, where the
        // blade begins.
        case CarBody::Supercar:
            return {{{{{-0.5f, 0.26f},
                       {-0.5f, 0.66f},
                       {-0.2f, 0.74f},
                       {0.1f, 0.72f},
                       {0.5f, 0.44f},
                       {0.5f, 0.26f}}},
                     {{{-0.28f, 0.7f}, {-0.1f, 1.02f}, {0.02f, 1.03f}, {0.22f, 0.7f}},
                      0.7f,
                      Role::Cabin},
                     {{{-0.5f, 1.0f}, {-0.5f, 1.06f}, {-0.36f, 1.06f}, {-0.36f, 1.0f}},
                      1.0f,
                      Role::Dark},
                     {{{-0.46f, 0.66f}, {-0.46f, 1.0f}, {-0.42f, 1.0f}, {-0.42f, 0.66f}},
                      0.06f,
                      Role::Dark,
                      -0.3f},
                     {{{-0.46f, 0.66f}, {-0.46f, 1.0f}, {-0.42f, 1.0f}, {-0.42f, 0.66f}},
                      0.06f,
                      Role::Dark,
                      0.3f}},
                    0.52f};
        case CarBody::Micro:
            return {{{{{-0.5f, 0.26f}, {-0.5f, 0.8f}, {0.36f, 0.8f}, {0.5f, 0.6f}, {0.5f, 0.26f}}},
                     {{{-0.47f, 0.78f}, {-0.42f, 1.38f}, {0.1f, 1.4f}, {0.34f, 0.78f}},
                      0.88f,
                      Role::Cabin}},
                    0.6f};
        case CarBody::Truck:
            // The cab is a plain Body block, and the Cabin block is a window band around it. The
            // band is 1.02 wide and reaches 0.505 at the front, so its glass stands just outside
            // the cab; its back at 0.2 is hidden inside.
            return {
                {{{{-0.5f, 0.42f}, {-0.5f, 0.82f}, {0.5f, 0.82f}, {0.5f, 0.42f}}},
                 {{{0.12f, 0.8f}, {0.12f, 2.3f}, {0.44f, 2.3f}, {0.5f, 2.14f}, {0.5f, 0.8f}}, 1.0f},
                 {{{0.2f, 1.56f}, {0.2f, 2.16f}, {0.43f, 2.16f}, {0.505f, 1.98f}, {0.505f, 1.56f}},
                  1.02f,
                  Role::Cabin}},
                0.6f};
    }
    // Each enumerator returns above, so only a value outside the enum gets here, and it is drawn
    // as a sedan.
    return PlanOf(CarBody::Sedan);
}

// The block's outline in metres (z along the car), lifted for bigger wheels.
std::vector<Vec2> Outline(const Block& b, float length, float lift) {
    // Only z scales with the length; heights are already metres and are just lifted. A corner
    // {0.5, 0.62} on a 4.2 m car becomes {2.1, 0.62}, so a longer car is stretched but no taller.
    std::vector<Vec2> out;
    for (Vec2 p : b.outline)
        out.push_back({p.x * length, p.y + lift});
    return out;
}

Vec2 Centre(const std::vector<Vec2>& outline) {
    // The mean of the corners, not the centre of the area; for a convex outline it still lies
    // inside, which is what Extrude needs. An empty outline would divide by zero.
    Vec2 sum{};
    for (Vec2 p : outline)
        sum = sum + p;
    return sum * (1.0f / static_cast<float>(outline.size()));
}

// The outline pushed out between x0 and x1: a face along each edge and the two side faces.
void Extrude(engine::MeshBuilder& into, const std::vector<Vec2>& outline, float x0, float x1,
             const CarModelStyle& style, Role role) {
    // x0 must be the smaller side: the side faces below treat x0 as facing -x and x1 as facing +x.
    const Vec2 c = Centre(outline);
    const Color dark = style.tyre * Color{1.3f, 1.3f, 1.3f, 1.0f};
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last corner back to the first, so the outline closes without
        // repeating a corner.
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 mid = (a + b) * 0.5f;
        // The edge turned by a quarter, which may point in or out depending on which way round the
        // outline runs. The next test flips it when it points toward the centre. The sedan's roof
        // edge first gives about {0.02, -1.18}, below an edge that lies above the centre, so it
        // becomes {-0.02, 1.18}.
        Vec2 normal{b.y - a.y, -(b.x - a.x)};
        if (normal.x * (mid.x - c.x) + normal.y * (mid.y - c.y) < 0) normal = normal * -1.0f;
        // An outline's x is the car's z, so the components swap places here and in the corners
        // below.
        const Vec3 facing{0, normal.y, normal.x};
        Color color = role == Role::Dark ? dark : style.body;
        if (role == Role::Cabin) {
            // The upward share of the unit normal: 1 for a level roof, 0 for an upright pane.
            // Above 0.8, within about 37 degrees of level, the face takes the roof colour. The
            // sedan's rear window at 4.2 m gives about 0.75 and is glass. Stretching the length
            // flattens the panes and can move one across the limit. The max avoids dividing by
            // zero when two corners coincide.
            const float up = normal.y / std::max(1e-6f, Vec2{normal.x, normal.y}.length());
            color = up > 0.8f ? style.cabin : style.glass;
        }
        into.addQuadFacing({x0, a.y, a.x}, {x1, a.y, a.x}, {x1, b.y, b.x}, {x0, b.y, b.x}, facing,
                           color);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? x0 : x1;
        const Vec3 facing{side, 0, 0};
        const Color outer = role == Role::Dark ? dark : style.body;
        // The side is a fan of triangles, one per edge, meeting at the centre.
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % n];
            into.addTriangleFacing({x, c.y, c.x}, {x, a.y, a.x}, {x, b.y, b.x}, facing, outer);
        }
        if (role != Role::Cabin) continue;
        // The side windows: the outline drawn again a little smaller and just proud of the side,
        // leaving a frame of body colour round them.
        const float proud = x + side * 0.01f;
        // Each corner is drawn a fifth of the way in toward the centre, so one 0.5 m away lands at
        // 0.4 m. The 1 cm offset keeps the glass out of the plane of the side behind it.
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = c + (outline[i] - c) * 0.8f, b = c + (outline[(i + 1) % n] - c) * 0.8f;
            into.addTriangleFacing({proud, c.y, c.x}, {proud, a.y, a.x}, {proud, b.y, b.x}, facing,
                                   style.glass);
        }
    }
}

// How far the outline reaches toward the nose (or tail) at a height, metres.
float Reach(const std::vector<Vec2>& outline, float y, bool nose) {
    // The start value is returned unchanged when no edge crosses y, so callers must ask for a
    // height within the outline.
    float best = nose ? -1e9f : 1e9f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // An edge with both ends strictly above or below y cannot cross it. A zero product is
        // kept, so a corner exactly at y counts. Level edges are skipped to avoid dividing by
        // zero; their corners still count through the neighbouring edges.
        if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
        // For the sedan's lights at 0.66 on a 4.2 m car, the nose edge falls from (1.932, 0.78) to
        // (2.1, 0.62); three quarters of the way along it z is 2.058.
        const float z = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        best = nose ? std::max(best, z) : std::min(best, z);
    }
    return best;
}

float Lift(const CarModelStyle& style) {
    // The body rises by nine tenths of the extra radius: wheels of 0.48 lift it by 0.09 m. Smaller
    // wheels give a negative lift and lower it.
    return (style.wheelRadius - kStockWheel) * 0.9f;
}
}  // namespace

engine::Model CarModel::build(const CarModelStyle& style) {
    const float l = style.length, w = style.width, r = style.wheelRadius;
    const float lift = Lift(style);
    const BodyPlan plan = PlanOf(style.kind);
    auto white = Color::white();

    // The parts that never move on their own are one mesh per kind of light, coloured per
    // vertex under a white material: a car costs two draws for them.
    engine::MeshBuilder shell, lights;
    for (const Block& block : plan.blocks) {
        // Turns the block's shares into metres. The sedan's cabin at 0.82 of a 1.9 m width reaches
        // 0.779 m to each side.
        const float half = w * block.width * 0.5f, at = w * block.x;
        Extrude(shell, Outline(block, l, lift), at - half, at + half, style, block.role);
    }
    const std::vector<Vec2> body = Outline(plan.blocks.front(), l, lift);
    // The plan's height is for stock wheels, so it needs the same lift as the outline it is looked
    // up on.
    const float lightY = plan.lights + lift;
    const float nose = Reach(body, lightY, true), tail = Reach(body, lightY, false);
    // Relies on each plan listing a lowest corner of its body first. For the sedan the bumpers are
    // centred at 0.3 + 0.1 = 0.4 m, plus the lift already in the outline.
    const float bumperY = body.front().y + 0.1f;
    const Color bumper = style.tyre * Color{1.4f, 1.4f, 1.4f, 1.0f};
    // The bumpers follow the outline at their own height, so a sloping nose does not leave them
    // floating. At 1.02 of the width they stick out a little past the sides.
    for (float end : {Reach(body, bumperY, true), Reach(body, bumperY, false)})
        shell.append(*Primitives::box({w * 1.02f, 0.16f, 0.14f}, bumper),
                     engine::Mat4::translation({0, bumperY, end}));
    // Head and tail lights share the same offset to each side, and the 0.01 shifts them outward
    // from the body's surface at that height.
    for (float side : {-1.0f, 1.0f}) {
        lights.append(*Primitives::box({w * 0.2f, 0.12f, 0.06f}, style.headLight),
                      engine::Mat4::translation({side * w * 0.32f, lightY, nose + 0.01f}));
        lights.append(*Primitives::box({w * 0.22f, 0.12f, 0.06f}, style.tailLight),
                      engine::Mat4::translation({side * w * 0.32f, lightY, tail - 0.01f}));
    }
    engine::Model m;
    m.add({"Body", shell.build(), Material::make(white), {}, {}, Vec3::one(), ""});
    m.add({"Lights", lights.build(), Material::make(white, true), {}, {}, Vec3::one(), ""});
    // Tyre and rim in one mesh per wheel: one draw each, and they spin together.
    engine::MeshBuilder wheel;
    // The rim is 0.02 wider than the tyre, so it shows on both faces instead of being buried in
    // it.
    wheel.append(*Primitives::cylinder(r, 0.3f, 12, style.tyre), engine::Mat4::identity());
    wheel.append(*Primitives::cylinder(r * 0.55f, 0.32f, 6, style.rim), engine::Mat4::identity());
    auto wheelMesh = wheel.build();
    auto wheelMaterial = Material::make(white);
    // At a width of 1.9 the wheel centres are 0.83 off the middle; with tyres 0.3 wide the outer
    // face is at 0.98, 0.03 m outside the body. The truck's axles sit further apart, at 0.36 of
    // the length from the centre.
    const float track = w * 0.5f - 0.12f, base = l * (style.kind == CarBody::Truck ? 0.36f : 0.32f);
    // The order must match kWheelNames, which is read with the same index below. A height of r
    // rests the tyre on the ground, so the wheels do not take the lift.
    const Vec3 wheelAt[4] = {
        {-track, r, base}, {track, r, base}, {-track, r, -base}, {track, r, -base}};
    for (int i = 0; i < 4; ++i) {
        // Cylinders stand on y; a quarter turn about z lays the axle across the car.
        m.add({kWheelNames[i], wheelMesh, wheelMaterial, wheelAt[i], engine::Quat::euler(0, 0, 90),
               Vec3::one(), ""});
    }
    return m;
}

float CarModel::roofHeight(const CarModelStyle& style) {
    // Takes the highest corner over all blocks, then adds the lift once. For a sedan on stock
    // wheels this is 1.32.
    float top = 0.0f;
    const BodyPlan plan = PlanOf(style.kind);
    for (const Block& block : plan.blocks)
        for (Vec2 p : block.outline)
            top = std::max(top, p.y);
    return top + Lift(style);
}

float CarModel::deckHeight(const CarModelStyle& style) {
    float top = 0.0f;
    const BodyPlan plan = PlanOf(style.kind);
    // Only the first block counts here, so cabins and other blocks on top are ignored: 0.82 for a
    // truck on stock wheels.
    for (Vec2 p : plan.blocks.front().outline)
        top = std::max(top, p.y);
    return top + Lift(style);
}

float CarModel::topAt(const CarModelStyle& style, float z) {
    float top = 0.0f;
    const BodyPlan plan = PlanOf(style.kind);
    for (const Block& block : plan.blocks) {
        // The outline is already in metres and lifted, so z is in metres too and the result needs
        // no further lift.
        const std::vector<Vec2> outline = Outline(block, style.length, Lift(style));
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // The same walk as Reach, with the axes swapped: upright edges are skipped because
            // they would divide by zero, and their corners count through the neighbouring edges.
            if ((a.x - z) * (b.x - z) > 0 || a.x == b.x) continue;
            // At z = 0 on a 4.2 m sedan the roof edge from (-0.924, 1.3) to (0.252, 1.32) gives
            // about 1.316, which beats the body below it.
            top = std::max(top, a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x));
        }
    }
    return top;
}

engine::Vec2 CarModel::roofSpan(const CarModelStyle& style) {
    // The cabin's two highest corners.
    const BodyPlan plan = PlanOf(style.kind);
    // The result is used without a check for end, so a new body kind must include a Cabin block.
    const auto cabin = std::find_if(plan.blocks.begin(), plan.blocks.end(),
                                    [](const Block& b) { return b.role == Role::Cabin; });
    std::vector<Vec2> outline = Outline(*cabin, style.length, Lift(style));
    std::sort(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
    // Sorting by height leaves the two corners in no fixed order along the car, so min and max put
    // the tail end first. The 4.2 m sedan gives {-0.924, 0.252}.
    return {std::min(outline[0].x, outline[1].x), std::max(outline[0].x, outline[1].x)};
}
