// The street's scenery, merged per block: a handful of meshes however many windows and lamps.
#include "content/street/StreetScenery.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "race/CarDecor.h"

namespace {
using engine::Color;
using engine::Mat4;
using engine::Primitives;
using engine::Quat;
using engine::Vec3;

// Lamps stand at 10, 30, 50 and so on, one to a spot on alternating sides, so neighbours on the
// same pavement are 40 m apart where no crossing comes between.
constexpr float kLampSpacing = 20.0f;
constexpr float kWallHeight = 8.0f;

Mat4 At(Vec3 p) {
    return Mat4::trs(p, Quat::identity(), Vec3::one());
}

void Collider(engine::GameObject& block, const char* name, const char* tag, Vec3 centre,
              Vec3 size) {
    engine::GameObject* o = AddChild(block, name, centre);
    o->setTag(tag);
    o->addComponent<engine::BoxCollider>()->setSize(size);
}

// True when z is strictly within half a side street plus margin of a crossing: with one at 60 and
// a margin of 1, between 53 and 67. Half an object's own length as the margin makes this an
// overlap test, as Buildings uses it.
bool InCrossing(const StreetLook& look, float z, float margin) {
    return std::any_of(look.crossings.begin(), look.crossings.end(),
                       [&](float c) { return std::abs(z - c) < kSideStreetWidth * 0.5f + margin; });
}

void Road(engine::MeshBuilder& b, const StreetLook& look) {
    const float l = look.length;
    b.append(*Primitives::box({kRoadHalfWidth * 2, 0.1f, l}, Color::rgb255(62, 64, 70)),
             At({0, -0.05f, l * 0.5f}));
    // Dashed centre line and solid edge lines.
    for (float z = 2.0f; z + 3.0f < l; z += 6.0f) {
        if (!InCrossing(look, z + 1.5f, 1.0f))
            b.append(*Primitives::box({0.18f, 0.02f, 3.0f}, Color::rgb255(240, 240, 230)),
                     At({0, 0.01f, z + 1.5f}));
    }
    for (float side : {-1.0f, 1.0f})
        b.append(*Primitives::box({0.15f, 0.02f, l}, Color::rgb255(235, 205, 70)),
                 At({side * (kRoadHalfWidth - 0.3f), 0.01f, l * 0.5f}));
    // The stripes cover c - 9.5 to c - 6.5 and sit 5 mm higher than the edge lines, which the
    // outermost ones overlap. The tarmac reaches from the road's edge at 6 to 39.5, where the
    // ground collider ends.
    for (float c : look.crossings) {
        // Zebra stripes across the road just before the crossing, and the side street's tarmac.
        for (float x = -kRoadHalfWidth + 0.6f; x < kRoadHalfWidth; x += 1.2f)
            b.append(*Primitives::box({0.6f, 0.02f, 3.0f}, Color::rgb255(245, 245, 240)),
                     At({x, 0.015f, c - kSideStreetWidth * 0.5f - 2.0f}));
        for (float side : {-1.0f, 1.0f})
            b.append(*Primitives::box({kSideStreetReach + kPavementWidth, 0.1f, kSideStreetWidth},
                                      Color::rgb255(58, 60, 66)),
                     At({side * (kRoadHalfWidth + (kSideStreetReach + kPavementWidth) * 0.5f),
                         -0.05f, c}));
    }
}

void Pavements(engine::MeshBuilder& b, const StreetLook& look) {
    const Color slab = Color::rgb255(170, 168, 160);
    const Color kerb = Color::rgb255(120, 118, 112);
    for (float side : {-1.0f, 1.0f}) {
        float from = 0;
        std::vector<float> stops = look.crossings;
        // An extra crossing past the end, whose near edge is exactly the block's length, so that
        // the last stretch is laid by the same loop. A 100 m block with a crossing at 40 gets 0 to
        // 34 and 46 to 100. The crossings must be in ascending order, as from simply follows the
        // latest one.
        stops.push_back(look.length + kSideStreetWidth * 0.5f);
        for (float c : stops) {
            const float to = std::min(c - kSideStreetWidth * 0.5f, look.length);
            if (to > from) {
                const float z = (from + to) * 0.5f;
                b.append(*Primitives::box({kPavementWidth, 0.12f, to - from}, slab),
                         At({side * (kRoadHalfWidth + kPavementWidth * 0.5f), 0.06f, z}));
                b.append(*Primitives::box({0.25f, 0.16f, to - from}, kerb),
                         At({side * (kRoadHalfWidth + 0.12f), 0.08f, z}));
            }
            from = c + kSideStreetWidth * 0.5f;
        }
    }
}

// Both sides draw from one generator in a fixed order: a width for each try, then height, depth
// and colour once a building fits. Adding or moving a draw changes what follows it for the same
// seed.
void Buildings(engine::MeshBuilder& b, const StreetLook& look, std::mt19937& random) {
    auto draw = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const Color walls[] = {Color::rgb255(186, 170, 150), Color::rgb255(130, 138, 152),
                           Color::rgb255(200, 120, 90),  Color::rgb255(96, 104, 120),
                           Color::rgb255(220, 206, 176), Color::rgb255(150, 96, 80)};
    const Color glass = look.night ? Color::rgb255(250, 220, 130) : Color::rgb255(70, 96, 130);
    for (float side : {-1.0f, 1.0f}) {
        float z = 0;
        while (z < look.length) {
            const float width = draw(10, 18);
            const float centre = z + width * 0.5f;
            // With half the width as margin, any overlap with the side street rejects the
            // building. The walk then moves on 2 m and draws a fresh width.
            if (InCrossing(look, centre, width * 0.5f)) {
                z += 2.0f;
                continue;
            }
            const float height = draw(10, 36);
            const float depth = draw(10, 16);
            // Cut to an integer, the draw gives 0 to 5, one of the six colours; its upper bound
            // has to follow the size of walls.
            Color wall = walls[static_cast<std::size_t>(draw(0, 5.99f))];
            if (look.night) wall = wall * Color{0.55f, 0.55f, 0.6f, 1.0f};
            const float x = side * (kBuildingLine + depth * 0.5f);
            b.append(*Primitives::box({depth, height, width - 0.6f}, wall),
                     At({x, height * 0.5f, centre}));
            // Rows of windows on the front facing the street, a shop front below them.
            const float front = side * (kBuildingLine - 0.05f);
            b.append(*Primitives::box({0.1f, 2.6f, width - 2.0f}, Color::rgb255(40, 46, 54)),
                     At({front, 1.5f, centre}));
            // Row centres stay more than 1.5 m below the roof: a 10 m high building gets rows at
            // 4.5 and 8. A 10 m wide one gets three windows a row, 1.8, 4.4 and 7 m from its
            // start.
            for (float y = 4.5f; y < height - 1.5f; y += 3.5f) {
                for (float w = z + 1.8f; w < z + width - 1.8f; w += 2.6f)
                    b.append(*Primitives::box({0.1f, 1.5f, 1.3f}, glass), At({front, y, w}));
            }
            z += width;
        }
    }
}

void Lamps(engine::MeshBuilder& b, const StreetLook& look) {
    const Color pole = Color::rgb255(60, 64, 70);
    const Color lamp = look.night ? Color::rgb255(255, 236, 160) : Color::rgb255(230, 230, 220);
    bool flip = false;
    for (float z = kLampSpacing * 0.5f; z < look.length; z += kLampSpacing) {
        if (InCrossing(look, z, 1.0f)) continue;
        for (float side : {-1.0f, 1.0f}) {
            if ((side < 0) == flip) continue;
            const float x = side * (kRoadHalfWidth + 0.8f);
            b.append(*Primitives::cylinder(0.1f, 6.0f, 6, pole), At({x, 3.0f, z}));
            b.append(*Primitives::box({1.6f, 0.12f, 0.2f}, pole), At({x - side * 0.8f, 6.0f, z}));
            b.append(*Primitives::box({0.5f, 0.15f, 0.35f}, lamp), At({x - side * 1.5f, 5.9f, z}));
        }
        // Reached just when a lamp was placed, so a spot lost to a crossing does not break the
        // alternation.
        flip = !flip;
    }
}

}  // namespace

void BuildStreetScenery(engine::GameObject& block, const StreetLook& look) {
    // Built once per look: every copy of a block shares its meshes.
    struct Meshes {
        std::shared_ptr<engine::Mesh> ground, fronts;
    };
    // The key holds all four fields of StreetLook. A new field that changes the geometry must join
    // it, or blocks differing in that field alone would share the first one's meshes. Entries stay
    // for the program's life.
    static std::map<std::tuple<float, std::vector<float>, unsigned, bool>, Meshes> built;
    Meshes& meshes = built[{look.length, look.crossings, look.seed, look.night}];
    // The lookup has just inserted an empty entry for a new look, so a null ground means that
    // neither mesh is built yet.
    if (!meshes.ground) {
        std::mt19937 random(look.seed);
        engine::MeshBuilder ground;
        Road(ground, look);
        Pavements(ground, look);
        meshes.ground = ground.build();
        engine::MeshBuilder fronts;
        Buildings(fronts, look, random);
        Lamps(fronts, look);
        meshes.fronts = fronts.build();
    }
    AddChild(block, "Street")->addComponent<engine::MeshRenderer>(meshes.ground, nullptr);
    AddChild(block, "Buildings")->addComponent<engine::MeshRenderer>(meshes.fronts, nullptr);

    const float l = look.length;
    const float across = (kBuildingLine + kSideStreetReach) * 2;
    // The top is at y = 0, level with the road, and the 79 m width carries the side streets too.
    // Pavements and kerbs are drawn a little higher but get no collider here.
    Collider(block, "Ground", "Ground", {0, -0.5f, l * 0.5f}, {across, 1.0f, l});
    // Building fronts on both sides, broken at each crossing.
    for (float side : {-1.0f, 1.0f}) {
        float from = 0;
        std::vector<float> stops = look.crossings;
        // Split as in Pavements, so the walls open where the pavements do. They also close the
        // empty ground Buildings may leave beside a crossing. Unlike the meshes, colliders are
        // made anew for each block.
        stops.push_back(l + kSideStreetWidth * 0.5f);
        for (float c : stops) {
            const float to = std::min(c - kSideStreetWidth * 0.5f, l);
            if (to > from)
                Collider(block, "Front", "Wall",
                         {side * (kBuildingLine + 0.5f), kWallHeight * 0.5f, (from + to) * 0.5f},
                         {1.0f, kWallHeight, to - from});
            from = c + kSideStreetWidth * 0.5f;
        }
    }
}
