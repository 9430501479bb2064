// The ground's heights read from its triangles: the same answers as a ray cast straight down at
// the same mesh colliders (slopes, banks, seams, a bridge over a road, moved and turned ground,
// misses), and ground that cannot be read refused with a message.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/GroundHeightField.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// A strip of road along z from z0 to z1, x from -w to w, climbing `climb` metres over its length
// and banked so its right edge lies `bank` metres lower than its left; in sections of 3 m.
MeshCollider* Strip(Scenario& s, const std::string& name, float z0, float z1, float w, float y0,
                    float climb, float bank) {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const int sections = static_cast<int>((z1 - z0) / 3.0f);
    for (int i = 0; i <= sections; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sections);
        const float z = z0 + (z1 - z0) * t, y = y0 + climb * t * t;
        vertices.push_back({-w, y + bank * 0.5f, z});
        vertices.push_back({w, y - bank * 0.5f, z});
        if (i == sections) break;
        const int a = 2 * i;
        triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    auto* collider = s.object(name)->addComponent<MeshCollider>();
    collider->setMesh(std::move(vertices), std::move(triangles));
    return collider;
}

std::optional<float> RayDown(Vec3 from, float depth) {
    const auto hit = PhysicsWorld::current().raycast(from, {0, -1, 0}, depth, ~0u, false);
    if (!hit) return std::nullopt;
    return hit->point.y;
}
}  // namespace

TEST(GroundHeightField, ReadsWhatARayCastStraightDownMeets) {
    Scenario s;
    // A climbing road, a banked one beside it that has been moved, turned and stretched, and a
    // bridge crossing over the first 6 m above it, stretched and mirrored so its triangles wind
    // the other way.
    MeshCollider* climb = Strip(s, "Climb", -30.0f, 30.0f, 8.0f, 0.0f, 9.0f, 0.0f);
    MeshCollider* banked = Strip(s, "Banked", -20.0f, 20.0f, 6.0f, 0.0f, -3.0f, 2.5f);
    banked->transform().setPosition({25.0f, 1.0f, 5.0f});
    banked->transform().setEulerAngles({0.0f, 35.0f, 0.0f});
    banked->transform().setLocalScale({1.0f, 1.5f, 1.2f});
    MeshCollider* bridge = Strip(s, "Bridge", -10.0f, 10.0f, 3.0f, 0.0f, 0.0f, 0.0f);
    bridge->transform().setPosition({0.0f, 6.0f, 0.0f});
    bridge->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    bridge->transform().setLocalScale({-2.5f, 1.0f, 1.5f});
    s.frames(1);
    const GroundHeightField field({climb, banked, bridge});

    int hits = 0, misses = 0;
    // Off the strips' edges, where a ray may go either way.
    for (float x = -44.93f; x <= 45.0f; x += 0.75f) {
        for (float z = -39.94f; z <= 40.0f; z += 0.75f) {
            // From above the bridge, and from between the bridge and the road under it; short
            // probes that stop above the road miss it.
            for (const auto& [y, depth] :
                 {std::pair{20.0f, 40.0f}, std::pair{5.5f, 40.0f}, std::pair{8.0f, 1.5f}}) {
                const Vec3 from{x, y, z};
                const std::optional<float> expected = RayDown(from, depth);
                const std::optional<float> read = field.heightBelow(from, depth);
                ASSERT_EQ(read.has_value(), expected.has_value()) << x << ", " << y << ", " << z;
                if (!expected) {
                    ++misses;
                    continue;
                }
                ++hits;
                EXPECT_NEAR(*read, *expected, 1e-3f) << x << ", " << y << ", " << z;
            }
        }
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

TEST(GroundHeightField, ASeamBelongsToBothOfItsTriangles) {
    // Two triangles of a square sharing the diagonal, one wound each way, and points along the
    // diagonal and on its corners.
    const GroundHeightField field({{0, 1, 0}, {4, 1, 0}, {4, 3, 4}, {0, 3, 4}}, {0, 1, 2, 0, 3, 2});
    for (float t : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f}) {
        const std::optional<float> h = field.heightBelow({4 * t, 10, 4 * t}, 20);
        ASSERT_TRUE(h.has_value()) << t;
        EXPECT_NEAR(*h, 1 + 2 * t, 1e-4f);
    }
    EXPECT_NEAR(field.heightBelow({3, 10, 1}, 20).value_or(0), 1.5f, 1e-4f) << "one side";
    EXPECT_NEAR(field.heightBelow({1, 10, 3}, 20).value_or(0), 2.5f, 1e-4f) << "the other";
    EXPECT_FALSE(field.heightBelow({4.01f, 10, 2}, 20).has_value()) << "beyond the edge";
    EXPECT_FALSE(field.heightBelow({2, 0.5f, 2}, 20).has_value()) << "from under the ground";
}

TEST(GroundHeightField, GroundThatCannotBeReadIsRefusedWithAMessage) {
    Scenario s;
    auto* hull = s.object("Rock")->addComponent<MeshCollider>();
    hull->setConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"index outside",
         [] {
             const GroundHeightField f({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
         },
         "triangle index 3 is outside the 3 vertices"},
        {"broken triangle",
         [] {
             const GroundHeightField f({{0, 0, 0}, {1, 0, 0}}, {0, 1});
         },
         "triangle list length 2 is not a multiple of 3"},
        {"convex hull", [hull] { const GroundHeightField f({hull}); }, "Rock is a convex hull"},
        {"no collider", [] { const GroundHeightField f({nullptr}); },
         "a ground collider is missing"},
    };
    for (const Case& c : cases) {
        try {
            c.build();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}
