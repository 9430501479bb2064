// Race paths: arc length, end-of-path modes, frames along the path, constant-speed sampling,
// nearest distance and world-space queries through the path's object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/paths/RacePathComponent.h"
#include "support/Scenario.h"

using engine::EndOfPathMode;
using engine::PathPoint;
using engine::Quat;
using engine::RacePath;
using engine::Vec3;

namespace {

constexpr float kRadius = 10.0f;
constexpr float kTwoPi = 2.0f * engine::kPi;

// Collinear control points far from evenly spaced: a naive spline parameter would speed up
// and slow down along it.
RacePath unevenStraight(Vec3 normal = Vec3::up()) {
    return RacePath({{{0, 0, 0}, normal},
                     {{0, 0, 1}, normal},
                     {{0, 0, 10}, normal},
                     {{0, 0, 11}, normal},
                     {{0, 0, 100}, normal}},
                    false);
}

// A closed circle in the ground plane starting at (0, 0, r) and turning toward +x.
RacePath circle(int points) {
    std::vector<PathPoint> ring;
    for (int k = 0; k < points; ++k) {
        float a = kTwoPi * static_cast<float>(k) / static_cast<float>(points);
        ring.push_back({{kRadius * std::sin(a), 0, kRadius * std::cos(a)}, Vec3::up()});
    }
    return RacePath(ring, true);
}

Vec3 onCircle(float distance) {
    float a = distance / kRadius;
    return {kRadius * std::sin(a), 0, kRadius * std::cos(a)};
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(RacePath, LengthFollowsTheCurveWithinATenthOfAPercent) {
    EXPECT_NEAR(unevenStraight().length(), 100.0f, 0.1f);
    EXPECT_NEAR(circle(32).length(), kTwoPi * kRadius, kTwoPi * kRadius * 0.001f);
    // The spline is much closer to the circle than the polygon through the same points.
    EXPECT_NEAR(circle(8).length(), kTwoPi * kRadius, kTwoPi * kRadius * 0.01f);
}

TEST(RacePath, EndOfPathModesMapDistancesOutsideThePath) {
    RacePath path = unevenStraight();
    struct Case {
        float distance;
        EndOfPathMode mode;
        float expectedZ;
    };
    const Case cases[] = {
        {0, EndOfPathMode::Loop, 0},        {100, EndOfPathMode::Loop, 100},
        {130, EndOfPathMode::Loop, 30},     {-20, EndOfPathMode::Loop, 80},
        {250, EndOfPathMode::Loop, 50},     {0, EndOfPathMode::Reverse, 0},
        {100, EndOfPathMode::Reverse, 100}, {130, EndOfPathMode::Reverse, 70},
        {-20, EndOfPathMode::Reverse, 20},  {210, EndOfPathMode::Reverse, 10},
        {0, EndOfPathMode::Stop, 0},        {100, EndOfPathMode::Stop, 100},
        {130, EndOfPathMode::Stop, 100},    {-20, EndOfPathMode::Stop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "distance " << c.distance << " mode " << static_cast<int>(c.mode));
        EXPECT_NEAR(path.pointAtDistance(c.distance, c.mode).z, c.expectedZ, 0.05f);
    }
}

TEST(RacePath, FrameLooksAlongThePathWithItsUpOnTheAuthoredNormal) {
    // A straight road along +z whose normal lies across it, as the race levels author them.
    RacePath road = unevenStraight(Vec3::right());
    for (float d : {0.0f, 0.5f, 5.0f, 10.5f, 60.0f, 100.0f}) {
        SCOPED_TRACE(d);
        Quat q = road.rotationAtDistance(d);
        expectNear(q * Vec3::forward(), Vec3::forward(), 1e-4f);
        expectNear(q * Vec3::up(), Vec3::right(), 1e-4f);
    }

    RacePath ring = circle(32);
    for (float d : {0.0f, 7.0f, 20.0f, 45.0f, 62.0f}) {
        SCOPED_TRACE(d);
        Quat q = ring.rotationAtDistance(d);
        Vec3 along = (onCircle(d + 0.01f) - onCircle(d - 0.01f)).normalized();
        expectNear(q * Vec3::forward(), along, 2e-3f);
        expectNear(q * Vec3::up(), Vec3::up(), 1e-4f);
        expectNear(ring.pointAtDistance(d), onCircle(d), 0.01f);
    }
}

TEST(RacePath, NormalsTurnSmoothlyAndStayPerpendicularToTheDirection) {
    // The normal turns from up to across the road, then is authored leaning along the road
    // while the road bends.
    RacePath twisting({{{0, 0, 0}, Vec3::up()},
                       {{0, 0, 20}, Vec3::right()},
                       {{0, 0, 40}, (Vec3::right() + Vec3::forward()).normalized()},
                       {{10, 0, 60}, Vec3::up()}},
                      false);
    for (float d = 0.0f; d <= twisting.length(); d += 1.0f) {
        SCOPED_TRACE(d);
        Vec3 n = twisting.normalAtDistance(d);
        EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
        EXPECT_NEAR(Vec3::dot(n, twisting.directionAtDistance(d)), 0.0f, 1e-4f);
    }
    // Halfway along the first, straight segment the normal is halfway between the two.
    Vec3 half = twisting.normalAtDistance(10.0f);
    EXPECT_NEAR(Vec3::angle(half, Vec3::up()), 45.0f, 0.5f);
    EXPECT_NEAR(Vec3::angle(half, Vec3::right()), 45.0f, 0.5f);
}

TEST(RacePath, EqualDistanceStepsMakeEqualStepsAlongTheCurve) {
    RacePath straight = unevenStraight();
    RacePath ring = circle(12);
    float ringStep = ring.length() / 40.0f;
    float expectedRingChord = 2.0f * kRadius * std::sin(ringStep / (2.0f * kRadius));
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        float d = static_cast<float>(k) * 2.5f;
        EXPECT_NEAR(Vec3::distance(straight.pointAtDistance(d), straight.pointAtDistance(d + 2.5f)),
                    2.5f, 1e-3f);
        float r = static_cast<float>(k) * ringStep;
        EXPECT_NEAR(Vec3::distance(ring.pointAtDistance(r), ring.pointAtDistance(r + ringStep)),
                    expectedRingChord, expectedRingChord * 0.01f);
    }
}

TEST(RacePath, ClosestDistanceFindsTheNearestPointOfThePath) {
    RacePath straight = unevenStraight();
    EXPECT_NEAR(straight.closestDistance({0, 3, 37}), 37.0f, 0.01f);
    EXPECT_NEAR(straight.closestDistance({2, 0, -15}), 0.0f, 0.01f);
    EXPECT_NEAR(straight.closestDistance({0, 0, 140}), 100.0f, 0.01f);

    RacePath ring = circle(32);
    for (float d : {0.5f, 13.0f, 31.4f, 50.0f, 62.5f}) {
        SCOPED_TRACE(d);
        // Outside the ring, above it, and on it.
        EXPECT_NEAR(ring.closestDistance(onCircle(d) * 1.3f + Vec3{0, 2, 0}), d, 0.05f);
        EXPECT_NEAR(ring.closestDistance(ring.pointAtDistance(d)), d, 0.01f);
    }
}

TEST(RacePath, RepeatedPointsAreMergedAndTooFewPointsStandStill) {
    RacePath repeated({{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 50}}, {{0, 0, 50}}, {{0, 0, 100}}}, false);
    EXPECT_EQ(repeated.controlPoints().size(), 3u);
    EXPECT_NEAR(repeated.length(), 100.0f, 0.1f);
    EXPECT_NEAR(repeated.pointAtDistance(75.0f).z, 75.0f, 0.05f);

    engine::LogCapture log;
    RacePath single({{{3, 4, 5}}, {{3, 4, 5}}}, false);
    EXPECT_EQ(log.count("race path needs at least two distinct points"), 1);
    EXPECT_EQ(single.length(), 0.0f);
    for (EndOfPathMode mode : {EndOfPathMode::Loop, EndOfPathMode::Reverse, EndOfPathMode::Stop})
        EXPECT_EQ(single.pointAtDistance(12.0f, mode), Vec3(3, 4, 5));
    EXPECT_EQ(RacePath().pointAtDistance(5.0f), Vec3());
}

// A lookup started from a hint finds what the plain lookup finds, whatever the hint: ahead of
// the distance, behind it, far behind it, past the end or on a segment of no length.
TEST(Polyline, LookupFromAHintAnswersAsTheWholeSearchDoes) {
    const engine::Polyline line(
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}, {0, 0, 7}, {0, 0, 7}});
    const float distances[] = {-1.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f,
                               3.9f,  4.0f, 6.9f, 7.0f, 9.0f, NAN};
    for (std::size_t start = 0; start < 10; ++start) {
        for (float d : distances) {
            std::size_t hint = start;
            const engine::Polyline::Location expected = line.locate(d);
            const engine::Polyline::Location got = line.locate(d, hint);
            EXPECT_EQ(got.index, expected.index) << "hint " << start << " distance " << d;
            EXPECT_EQ(got.t, expected.t) << "hint " << start << " distance " << d;
            EXPECT_EQ(hint, expected.index);
        }
    }
}

TEST(RacePathComponent, APoseFoundFromAHintIsThePointAndRotationAtTheDistance) {
    Scenario s;
    engine::GameObject* holder = s.object("path");
    holder->transform().setLocalPosition({3, 1, -2});
    holder->transform().setLocalEulerAngles({10, 40, 0});
    auto* path = holder->addComponent<engine::RacePathComponent>(circle(12));
    std::size_t hint = 0;
    // Small steps on, a jump ahead, a jump back, and on past the end of the lap.
    for (float d : {0.0f, 0.3f, 0.7f, 1.2f, 30.0f, 30.4f, 5.0f, 62.5f, 63.0f, 70.0f}) {
        for (EndOfPathMode mode : {EndOfPathMode::Loop, EndOfPathMode::Stop}) {
            const engine::RacePath::Pose pose = path->poseAtDistance(d, mode, hint);
            EXPECT_EQ(pose.position, path->pointAtDistance(d, mode)) << d;
            EXPECT_EQ(pose.rotation, path->rotationAtDistance(d, mode)) << d;
        }
    }
}

TEST(RacePathComponent, QueriesAnswerInTheWorldSpaceOfItsObject) {
    Scenario s;
    engine::GameObject* level = s.object("level");
    level->transform().setPosition({0, 1, 0});
    engine::GameObject* holder = s.object("path", &level->transform());
    holder->transform().setLocalPosition({10, 0, 0});
    holder->transform().setLocalEulerAngles({0, 90, 0});  // local +z runs along world +x
    auto* path = holder->addComponent<engine::RacePathComponent>(unevenStraight(Vec3::right()));

    EXPECT_NEAR(path->length(), 100.0f, 0.1f);
    expectNear(path->pointAtDistance(5.0f), {15, 1, 0}, 1e-3f);
    expectNear(path->directionAtDistance(5.0f), Vec3::right(), 1e-4f);
    expectNear(path->normalAtDistance(5.0f), Vec3::back(), 1e-4f);
    Quat q = path->rotationAtDistance(5.0f);
    expectNear(q * Vec3::forward(), Vec3::right(), 1e-4f);
    expectNear(q * Vec3::up(), Vec3::back(), 1e-4f);
    EXPECT_NEAR(path->closestDistance({17, 3, 2}), 7.0f, 0.01f);
}

TEST(RacePath, ACarBodyRolledAQuarterTurnStandsUprightOnARoadWhoseNormalPointsRight) {
    // Path cars carry their body at local rotation (0, 0, 90) and local offset (0, x, 0) in the
    // path's frame; with the normal on the road's right-hand side the body stands upright and
    // a positive x moves it to the right.
    RacePath road = unevenStraight(Vec3::right());
    Quat frame = road.rotationAtDistance(30.0f);
    Quat body = frame * Quat::euler(0, 0, 90);
    expectNear(body * Vec3::up(), Vec3::up(), 1e-4f);
    expectNear(body * Vec3::forward(), Vec3::forward(), 1e-4f);
    expectNear(road.pointAtDistance(30.0f) + frame * Vec3{0, 2, 0}, {2, 0, 30}, 1e-3f);
}
