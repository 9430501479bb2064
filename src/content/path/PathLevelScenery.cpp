// PathLevelScenery: rows of props placed beside the course and merged.
#include "content/path/PathLevelScenery.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "content/path/PathLevelBuilder.h"
#include "content/path/RoadBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {
using engine::Color;
using engine::Mat4;
using engine::Primitives;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// Where a prop stands: its foot, the direction toward the road, the direction the race runs
// there, and its random draws.
struct Spot {
    Vec3 foot;
    Vec3 towardRoad;
    Vec3 along;
    // Random turn about the vertical in degrees, applied by at(). Building, Lamp and Billboard
    // take their facing from the road instead.
    float yaw;
    // Shared with PlaceRow and not owned. A draw here moves the stream on for whatever is placed
    // later.
    std::mt19937* random;

    float draw(float lo, float hi) const {
        return std::uniform_real_distribution<float>(lo, hi)(*random);
    }
    // Offset and euler are in the prop's own axes: euler tilts the part first, then yaw turns the
    // tilted part and its offset together, so a prop of several parts keeps its shape at any yaw.
    Mat4 at(Vec3 offset, Vec3 euler = {}, Vec3 scale = Vec3::one()) const {
        const Quat turn = Quat::euler(0, yaw, 0);
        return Mat4::trs(foot + turn * offset, turn * Quat::euler(euler), scale);
    }
};

Color Pick(const Spot& s, std::initializer_list<Color> colors) {
    // Taking 0.01 off the top keeps the truncated index inside the list: three colours draw from 0
    // to 2.99 and give 0, 1 or 2. The list must not be empty.
    const auto i =
        static_cast<std::size_t>(s.draw(0.0f, static_cast<float>(colors.size()) - 0.01f));
    return *(colors.begin() + i);
}

// One size scales trunk and crown alike, so they stay joined: at size 1 the trunk ends at 2.4 m
// and the crown, centred at 3.6 m with radius 1.9 m, starts at 1.7 m.
void Tree(engine::MeshBuilder& b, const Spot& s) {
    const float size = s.draw(0.8f, 1.4f);
    b.append(*Primitives::cylinder(0.3f * size, 2.4f * size, 6, Color::rgb255(110, 78, 52)),
             s.at({0, 1.2f * size, 0}));
    b.append(*Primitives::sphere(1.9f * size, 4, 7,
                                 Pick(s, {Color::rgb255(64, 140, 62), Color::rgb255(86, 160, 70),
                                          Color::rgb255(50, 118, 70)})),
             s.at({0, 3.6f * size, 0}));
}

void Palm(engine::MeshBuilder& b, const Spot& s) {
    const float height = s.draw(5.0f, 7.5f);
    const float lean = s.draw(-8.0f, 8.0f);
    b.append(*Primitives::cylinder(0.2f, height, 6, Color::rgb255(176, 140, 96)),
             s.at({0, height * 0.5f, 0}, {lean, 0, 0}));
    const Vec3 crown{0, height, height * std::sin(lean * engine::kDegToRad) * -0.5f};
    // Six fronds, 60 degrees apart. Each is 3.2 m long but centred 1.4 m out, so the inner ends
    // overlap at the crown and leave no hole.
    for (int i = 0; i < 6; ++i)
        b.append(
            *Primitives::box({0.7f, 0.08f, 3.2f}, Color::rgb255(60, 150, 70)),
            s.at(crown + Quat::euler(0, i * 60.0f, 0) * Vec3{0, -0.4f, 1.4f}, {22, i * 60.0f, 0}));
}

// Windows on the faces a racer sees, some lit; a roof block on top.
void Building(engine::MeshBuilder& b, const Spot& s) {
    const Vec3 size{s.draw(10, 18), s.draw(12, 48), s.draw(10, 18)};
    const Color wall = Pick(s, {Color::rgb255(196, 186, 172), Color::rgb255(130, 142, 160),
                                Color::rgb255(214, 200, 176), Color::rgb255(110, 118, 134),
                                Color::rgb255(176, 118, 96), Color::rgb255(230, 226, 214)});
    // The tower stands square to the road, so its windows face the racers.
    const float yaw = std::atan2(s.towardRoad.x, s.towardRoad.z) / engine::kDegToRad;
    const Quat turn = Quat::euler(0, yaw, 0);
    // Window corners go to addQuadFacing as finished positions, without a matrix, so this does for
    // them what the trs calls do for the boxes.
    auto at = [&](Vec3 offset) { return s.foot + turn * offset; };
    b.append(*Primitives::box(size, wall), Mat4::trs(at({0, size.y * 0.5f, 0}), turn, Vec3::one()));
    const Color glass = Color::rgb255(70, 96, 126), lit = Color::rgb255(255, 222, 150);
    constexpr float kFloor = 3.2f, kBay = 2.6f;
    // Faces toward the road (+z here) and both sides (a racer sees them coming and going).
    struct Face {
        // Width is the wall's extent along across, depth the tower's extent along normal. The side
        // faces therefore swap size.x and size.z.
        Vec3 normal, across;
        float width, depth;
    };
    const Face faces[] = {{{0, 0, 1}, {1, 0, 0}, size.x, size.z},
                          {{1, 0, 0}, {0, 0, -1}, size.z, size.x},
                          {{-1, 0, 0}, {0, 0, 1}, size.z, size.x}};
    for (const Face& f : faces) {
        // One bay fewer than fits leaves a margin at the corners: a 10 m wall holds 3 whole bays
        // and gets 2 windows.
        const int bays = static_cast<int>(f.width / kBay) - 1;
        // Windows reach 0.9 m above their centre, so stopping 1.5 m below the top keeps them under
        // the roof edge. A 12 m tower gets rows at 2.2, 5.4 and 8.6 m.
        for (float y = 2.2f; y < size.y - 1.5f; y += kFloor)
            for (int i = 0; i < bays; ++i) {
                // Centres the row on the wall: two bays stand at -1.3 and +1.3 m.
                const float u =
                    (static_cast<float>(i) - static_cast<float>(bays - 1) * 0.5f) * kBay;
                // The 5 cm lifts the pane off the wall; in the same plane the two would flicker
                // through each other.
                const Vec3 c = f.normal * (f.depth * 0.5f + 0.05f) + f.across * u + Vec3{0, y, 0};
                const Vec3 h = f.across * 0.7f, v{0, 0.9f, 0};
                const Vec3 normal = turn * f.normal;
                b.addQuadFacing(at(c - h - v), at(c - h + v), at(c + h + v), at(c + h - v), normal,
                                s.draw(0, 1) < 0.22f ? lit : glass);
            }
    }
    b.append(*Primitives::box({size.x * 0.6f, 1.6f, size.z * 0.5f}, Color::rgb255(80, 80, 86)),
             Mat4::trs(at({0, size.y + 0.8f, 0}), turn, Vec3::one()));
}

void Rock(engine::MeshBuilder& b, const Spot& s) {
    // Squashed to 0.6 of its height and centred at 0.3 r, the rock reaches 0.3 r below its foot,
    // so no gap shows on uneven ground. With r = 2 it runs from -0.6 to 1.8 m.
    const float r = s.draw(1.2f, 3.5f);
    b.append(*Primitives::sphere(
                 r, 4, 6, Pick(s, {Color::rgb255(140, 128, 116), Color::rgb255(160, 120, 90)})),
             s.at({0, r * 0.3f, 0}, {}, {1.0f, 0.6f, 1.2f}));
}

void Cliff(engine::MeshBuilder& b, const Spot& s) {
    const Vec3 size{s.draw(8, 14), s.draw(18, 40), s.draw(8, 14)};
    const Color stone = Pick(
        s, {Color::rgb255(196, 120, 70), Color::rgb255(176, 100, 60), Color::rgb255(210, 146, 92)});
    b.append(*Primitives::box(size, stone), s.at({0, size.y * 0.5f, 0}, {0, s.draw(0, 40), 0}));
    // A lower, deeper block pushed into the main one and turned by its own angle, which breaks up
    // the plain box outline.
    const Vec3 ledge{size.x * 0.8f, size.y * 0.5f, size.z * 1.3f};
    b.append(*Primitives::box(ledge, stone * Color{0.9f, 0.9f, 0.9f}),
             s.at({size.x * 0.3f, ledge.y * 0.5f, 0}, {0, s.draw(-30, 30), 0}));
}

void Lamp(engine::MeshBuilder& b, const Spot& s) {
    const float height = 10.0f;
    b.append(*Primitives::cylinder(0.12f, height, 6, Color::rgb255(120, 124, 130)),
             Mat4::translation(s.foot + Vec3{0, height * 0.5f, 0}));
    // The arm is 1.8 m long and centred 0.9 m out, so it starts at the pole and the lamp head sits
    // at its far end.
    const Vec3 arm = s.foot + s.towardRoad * 0.9f + Vec3{0, height, 0};
    const Quat along = Quat::lookRotation(s.towardRoad);
    b.append(*Primitives::box({0.12f, 0.12f, 1.8f}, Color::rgb255(120, 124, 130)),
             Mat4::trs(arm, along, Vec3::one()));
    b.append(*Primitives::box({0.35f, 0.15f, 0.6f}, Color::rgb255(255, 240, 190)),
             Mat4::trs(arm + s.towardRoad * 0.9f - Vec3{0, 0.1f, 0}, along, Vec3::one()));
}

// Turned half toward the road and half toward the cars coming up to it.
void Billboard(engine::MeshBuilder& b, const Spot& s) {
    // The two directions are unit length and at right angles, so their sum is never zero and lies
    // at 45 degrees between them.
    const Quat facing = Quat::lookRotation((s.towardRoad - s.along).normalized());
    const Vec3 panel{7.0f, 3.5f, 0.3f};
    // The posts end at 6 m and the panel starts at 5.75 m, so they overlap behind it.
    for (float side : {-1.0f, 1.0f})
        b.append(*Primitives::box({0.3f, 6.0f, 0.3f}, Color::rgb255(90, 90, 96)),
                 Mat4::trs(s.foot + facing * Vec3{side * 2.6f, 3.0f, 0}, facing, Vec3::one()));
    b.append(
        *Primitives::box(panel, Pick(s, {Color::rgb255(255, 184, 48), Color::rgb255(72, 200, 120),
                                         Color::rgb255(230, 70, 90), Color::rgb255(70, 140, 240)})),
        Mat4::trs(s.foot + Vec3{0, 7.5f, 0}, facing, Vec3::one()));
}

void Add(engine::MeshBuilder& b, PathLevelProp prop, const Spot& s) {
    switch (prop) {
        case PathLevelProp::Tree:
            return Tree(b, s);
        case PathLevelProp::Palm:
            return Palm(b, s);
        case PathLevelProp::Building:
            return Building(b, s);
        case PathLevelProp::Rock:
            return Rock(b, s);
        case PathLevelProp::Cliff:
            return Cliff(b, s);
        case PathLevelProp::Lamp:
            return Lamp(b, s);
        case PathLevelProp::Billboard:
            return Billboard(b, s);
    }
}

// Props keep clear of every part of the course, not just the one they were placed beside.
bool ClearOfCourse(const PathCourse& course, Vec2 at, float clearance) {
    // Measures from above to the course's sample points, so height plays no part: a spot beside
    // one stretch is also refused when a later bend passes close to it.
    return std::none_of(course.points().begin(), course.points().end(), [&](const CoursePoint& c) {
        return Vec2::distance(c.position, at) < clearance;
    });
}

// Scenery is merged in stretches of this much course, metres: few draws, and the camera's
// view drops the stretches behind and far ahead instead of a whole level's worth of trees.
constexpr float kStretch = 150.0f;

void PlaceRow(std::vector<engine::MeshBuilder>& stretches, const PathLevelPlan& plan,
              const PathLevelScenery& row, std::mt19937& random) {
    auto draw = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    // On the inside of a bend a prop can be nearer to other samples than to its own point, hence
    // the 3 m of slack under near. The floor of half the road width plus 1 m holds for rows with a
    // small near.
    const float clearance = std::max(row.near - 3.0f, RoadStyle{}.width * 0.5f + 1.0f);
    // Spacing must be above zero, or d never advances. With 30 m the first prop stands 9 to 30 m
    // in and the next ones 20 to 40 m further on.
    for (float d = row.spacing * draw(0.3f, 1.0f); d < plan.course.length();
         d += row.spacing * draw(0.67f, 1.33f)) {
        const CoursePoint c = plan.course.at(d);
        const float h = c.heading * engine::kDegToRad;
        // Heading 0 runs along +z and gives right = +x; heading 90 runs along +x and gives -z.
        const Vec2 right{std::cos(h), -std::sin(h)};
        for (float side : {-1.0f, 1.0f}) {
            if (row.side != 0 && side != static_cast<float>(row.side)) continue;
            const float across = side * draw(row.near, row.far);
            const Vec2 at = c.position + right * across;
            // A refused spot is not tried again, so the row has a gap there.
            if (!ClearOfCourse(plan.course, at, clearance)) continue;
            const Spot spot{{at.x, PathLevelGroundHeight(plan, d, across), at.y},
                            Vec3{right.x, 0, right.y} * -side,
                            Vec3{std::sin(h), 0, std::cos(h)},
                            draw(0.0f, 360.0f),
                            &random};
            // The prop goes to the stretch of its course distance, not of its position: d = 399
            // falls in stretch 2.
            Add(stretches[static_cast<std::size_t>(d / kStretch)], row.prop, spot);
        }
    }
}
}  // namespace

engine::GameObject* BuildPathLevelScenery(const PathLevelPlan& plan) {
    // Rows and props share this one stream, so adding, removing or reordering a row or a draw
    // changes the scenery placed after it.
    std::mt19937 random(plan.seed);
    // The extra one holds the last, partial stretch: 400 m of course needs 3, and since d stays
    // below the length the index stays in range.
    std::vector<engine::MeshBuilder> stretches(
        static_cast<std::size_t>(plan.course.length() / kStretch) + 1);
    for (const PathLevelScenery& row : plan.scenery)
        PlaceRow(stretches, plan, row, random);
    engine::World& world = engine::World::current();
    engine::GameObject* scenery = world.createObject("Scenery");
    for (engine::MeshBuilder& stretch : stretches) {
        // Stretches where no row put a prop get no object.
        if (stretch.triangleCount() == 0) continue;
        world.createObject("SceneryStretch", &scenery->transform())
            ->addComponent<engine::MeshRenderer>(stretch.build(), nullptr);
    }
    return scenery;
}
