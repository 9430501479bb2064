// Procedural meshes: closed solids, outward unit normals, the ramp's slope, roads and markings,
// and models built into objects.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// Works from the winding of the indices and ignores the normals stored in the vertices, so a
// triangle wound the other way round gives the opposite direction. That lets the tests check
// winding and stored normals against each other.
Vec3 faceNormal(const Mesh& m, std::size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    Vec3 a = v[i[tri * 3]].position, b = v[i[tri * 3 + 1]].position, c = v[i[tri * 3 + 2]].position;
    return Vec3::cross(b - a, c - a).normalized();
}

// The mean of the three corners always lies on the triangle itself, which gives the outward test a
// point to measure from.
Vec3 faceCentre(const Mesh& m, std::size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    return (v[i[tri * 3]].position + v[i[tri * 3 + 1]].position + v[i[tri * 3 + 2]].position) /
           3.0f;
}

// Every edge of a closed surface belongs to exactly two triangles, once in each direction.
bool isClosed(const Mesh& m) {
    // Flat shading repeats a corner once per face, so corners are matched by place and not by
    // index. Rounding to thousandths absorbs float noise: 0.5 becomes 500, and so does 0.50001.
    auto key = [](Vec3 p) {
        auto q = [](float f) { return static_cast<long>(std::lround(f * 1000.0f)); };
        return std::tuple{q(p.x), q(p.y), q(p.z)};
    };
    // Keyed by directed edge, so A to B and B to A are counted apart.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: for e = 2 the edge runs from corner 2 back to corner
            // 0.
            auto from = key(v[i[t * 3 + e]].position), to = key(v[i[t * 3 + (e + 1) % 3]].position);
            if (from == to) continue;  // degenerate edges at sphere poles
            ++edges[{from, to}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // Neighbours wound alike cross their shared edge in opposite directions. A hole leaves an
        // edge with no reverse, and a flipped or doubled triangle counts one direction twice. A
        // mesh without triangles passes, so callers check the triangle count as well.
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

// The mesh is made through a function so that it is built inside the loop, under the trace that
// names the solid.
struct Solid {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    std::size_t triangles;
};
}  // namespace

TEST(Primitives, SolidsAreClosedWithOutwardUnitNormals) {
    // Expected counts: a box has 6 quads, so 12; a wedge has 3 quads and 2 triangular ends, so 8;
    // each of the cylinder's 8 sides takes 2 triangles plus one in each cap, so 32; the sphere has
    // 8 at each pole and 3 bands of 8 quads between them, so 64.
    const Solid solids[] = {
        {"box",
         [] {
             return Primitives::box({2, 1, 3});
         },
         12},
        {"wedge",
         [] {
             return Primitives::wedge({2, 1, 3});
         },
         8},
        {"cylinder", [] { return Primitives::cylinder(1, 2, 8); }, 8 * 4},
        {"sphere", [] { return Primitives::sphere(1, 5, 8); }, 8 * 2 + 8 * 3 * 2},
    };
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        std::shared_ptr<Mesh> m = s.make();
        EXPECT_EQ(m->triangleCount(), s.triangles);
        EXPECT_TRUE(isClosed(*m));
        // Convex solids: the mean of the corners lies inside, and every face looks away from it.
        Vec3 middle;
        // Repeated corners pull the mean toward themselves, but a mean with positive weights
        // cannot leave a convex solid.
        for (const MeshVertex& v : m->vertices())
            middle += v.position / static_cast<float>(m->vertices().size());
        for (std::size_t t = 0; t < m->triangleCount(); ++t) {
            // A positive dot product means the winding faces outward; a reversed triangle makes it
            // negative.
            EXPECT_GT(Vec3::dot(faceNormal(*m, t), faceCentre(*m, t) - middle), 0.0f)
                << "face " << t;
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& v = m->vertices()[m->indices()[t * 3 + k]];
                EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
                // Flat shading: the stored normal is the face's own.
                EXPECT_NEAR(Vec3::dot(v.normal, faceNormal(*m, t)), 1.0f, 1e-4f);
            }
        }
    }
}

TEST(Primitives, RampRisesTowardPlusZAtItsHeightOverItsLength) {
    auto m = Primitives::wedge({2, 1, 4});
    int slopeFaces = 0;
    for (std::size_t t = 0; t < m->triangleCount(); ++t) {
        Vec3 n = faceNormal(*m, t);
        // Only the slope passes: its normal has y = 4/sqrt(17), about 0.97, while the upright
        // faces have 0 and the underside -1.
        if (n.y > 0.1f) {
            ++slopeFaces;
            // Rise 1 over run 4: the normal leans back toward -z by atan(1/4).
            EXPECT_NEAR(n.z / n.y, -0.25f, 1e-4f);
        }
    }
    // The slope is one quad. The count also makes sure that the check inside the loop ran at all.
    EXPECT_EQ(slopeFaces, 2);
    EXPECT_NEAR(m->boundsMax().y - m->boundsMin().y, 1.0f, 1e-5f);
}

TEST(Primitives, RoadStripFacesUpAndMarkingsDashAlongIt) {
    // Eleven frames 3 m apart run from z = 0 to 30, each 8 m wide. They bound ten segments of two
    // triangles, hence the 20 below.
    std::vector<StripFrame> frames;
    for (int i = 0; i <= 10; ++i)
        frames.push_back({{0, 0, static_cast<float>(i) * 3.0f}, {1, 0, 0}, 8.0f});
    auto road = Primitives::strip(frames);
    EXPECT_EQ(road->triangleCount(), 20u);
    for (std::size_t t = 0; t < road->triangleCount(); ++t)
        EXPECT_NEAR(faceNormal(*road, t).y, 1.0f, 1e-4f);
    // The width is measured across the whole road, so its edge lies 4 m from the centre line.
    EXPECT_NEAR(road->boundsMax().x, 4.0f, 1e-5f);

    LaneMarkingStyle style;
    style.offsets = {-2.0f, 2.0f};
    style.dashLength = 2.0f;
    style.gapLength = 4.0f;
    // Each dash is a single quad here, as the frames are in a straight line: 5 dashes on 2 lines
    // at 2 triangles each make 20. A sixth dash would start at 30 m, where the strip ends.
    auto marks = Primitives::laneMarkings(frames, style);
    // 30 m with a 6 m period: dashes at 0, 6, 12, 18, 24 on each of two lines.
    EXPECT_EQ(marks->triangleCount(), 5u * 2u * 2u);
    for (const MeshVertex& v : marks->vertices())
        EXPECT_NEAR(v.position.y, style.lift, 1e-5f);

    // A single frame bounds no segment, so there is nothing to build.
    EXPECT_THROW(Primitives::strip({frames[0]}), std::invalid_argument);
}

TEST(Primitives, FaceShadesVaryGentlyAndRepeat) {
    // Two separate builds from equal arguments must match exactly, so the variation may not depend
    // on anything that changes between calls.
    auto a = Primitives::plane(10, 10, 4, 4, Color::rgb255(100, 150, 100));
    auto b = Primitives::plane(10, 10, 4, 4, Color::rgb255(100, 150, 100));
    // Starting from the opposite ends of the range lets the first vertex set both limits.
    float lo = 1.0f, hi = 0.0f;
    for (std::size_t i = 0; i < a->vertices().size(); ++i) {
        EXPECT_EQ(a->vertices()[i].color, b->vertices()[i].color);
        lo = std::min(lo, a->vertices()[i].color.g);
        hi = std::max(hi, a->vertices()[i].color.g);
    }
    EXPECT_GT(hi, lo);
    EXPECT_LT(hi - lo, 0.15f);
}

TEST(Models, PartsBuildUnderOneRootAndCopiesShareTheirMaterials) {
    Scenario s;
    Model cart;
    cart.add({"Body",
              Primitives::box({2, 1, 3}),
              Material::make(Color::white()),
              {0, 1, 0},
              {},
              Vec3::one(),
              ""});
    auto wheelMesh = Primitives::cylinder(0.4f, 0.3f, 8);
    cart.add(
        {"Wheel", wheelMesh, Material::make(Color::black()), {1, 0.4f, 1}, {}, Vec3::one(), ""});
    // The last field names the parent part, and the position is relative to it: 0.1 above a wheel
    // at 0.4 puts the rim at 0.5 in the world.
    cart.add({"WheelRim",
              wheelMesh,
              Material::make(Color::white()),
              {0, 0.1f, 0},
              {},
              Vec3::one(),
              "Wheel"});
    GameObject* first = cart.instantiate("CartA");
    GameObject* second = cart.instantiate("CartB");
    Transform* wheel = first->transform().find("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->position().y, 0.4f, 1e-4f);
    Transform* rim = first->transform().find("Wheel/WheelRim");
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->parent(), wheel);
    EXPECT_NEAR(rim->position().y, 0.5f, 1e-4f);

    auto* bodyA = first->transform().find("Body")->gameObject().getComponent<MeshRenderer>();
    auto* bodyB = second->transform().find("Body")->gameObject().getComponent<MeshRenderer>();
    // Written through the first copy only; the second sees it because both renderers hold the same
    // material object.
    bodyA->material->color = Color::blue();
    EXPECT_EQ(bodyB->material->color, Color::blue()) << "copies of a model share its materials";

    // This model is empty, so no part is called Wheel. The error must come from add itself, before
    // anything is instantiated.
    EXPECT_THROW(Model().add({"Rim", nullptr, nullptr, {}, {}, Vec3::one(), "Wheel"}),
                 std::invalid_argument);
}
