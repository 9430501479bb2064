// The road under a race path: cross-sections follow the path and lie across it along its normal;
// a closed path's road closes; the built road spans the width it was given.
#include <gtest/gtest.h>

#include <cmath>

#include "content/RoadBuilder.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/Scenario.h"

using engine::PathPoint;
using engine::RacePath;
using engine::Vec3;

TEST(RoadBuilder, CrossSectionsFollowThePathAndLieAcrossIt) {
    // The normal points right along the whole path, so each cross-section must lie along x while
    // its position runs from z 0 to 100.
    RacePath straight(
        {{{0, 0, 0}, Vec3::right()}, {{0, 0, 50}, Vec3::right()}, {{0, 0, 100}, Vec3::right()}},
        false);
    std::vector<engine::StripFrame> frames = RoadFrames(straight, {});
    // At least 100 sections over 100 metres, so the road is cut about every metre or finer and not
    // just at the three path points.
    ASSERT_GE(frames.size(), 100u);
    EXPECT_NEAR(frames.front().position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(frames.back().position.z, 100.0f, 1e-3f);
    for (const auto& f : frames) {
        EXPECT_NEAR(f.right.x, 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(f.width, 6.4f);
    }

    std::vector<PathPoint> ring;
    // Sixteen points 22.5 degrees apart at radius 40, the first not repeated at the end.
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853f * i / 16.0f;
        Vec3 outward{std::sin(a), 0, std::cos(a)};
        ring.push_back({outward * 40.0f, outward});
    }
    std::vector<engine::StripFrame> loop = RoadFrames(RacePath(ring, true), {});
    // The last section has to come back to the first, or the loop would show a gap where the road
    // starts.
    EXPECT_LT(Vec3::distance(loop.front().position, loop.back().position), 1e-2f);
}

TEST(RoadBuilder, TheRoadSpansItsWidthUnderThePath) {
    Scenario s;
    auto* path = s.object("Path")->addComponent<engine::RacePathComponent>(
        RacePath({{{0, 0, 0}, Vec3::right()}, {{0, 0, 80}, Vec3::right()}}, false));
    engine::GameObject* road = BuildRoad(*path);
    auto* surface = road->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(surface && surface->mesh);
    // The path runs at x 0, so the default width of 6.4 lies half on each side: from -3.2 to 3.2.
    EXPECT_NEAR(surface->mesh->boundsMin().x, -3.2f, 1e-3f);
    EXPECT_NEAR(surface->mesh->boundsMax().x, 3.2f, 1e-3f);
    EXPECT_NEAR(surface->mesh->boundsMax().z, 80.0f, 1e-3f);
    EXPECT_EQ(road->getComponentsInChildren<engine::MeshRenderer>().size(), 3u);
}
