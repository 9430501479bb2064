// Rotation conventions the game's poses are written for: Euler order, handedness, look
// rotations and round trips; the matrices built from poses and their products; the whole-number
// counters that stop at the ends of their range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Matrix.h"
#include "engine/core/Quaternion.h"

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Rotation, PositiveYawTurnsForwardTowardRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Rotation, EulerTurnsAboutZThenXThenY) {
    Quat composed = Quat::angleAxis(30, Vec3::up()) * Quat::angleAxis(20, Vec3::right()) *
                    Quat::angleAxis(10, Vec3::forward());
    Quat e = Quat::euler(20, 30, 10);
    EXPECT_NEAR(std::fabs(Quat::dot(composed, e)), 1.0f, 1e-6f);
}

TEST(Rotation, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},      {0, 0, 90},   {180, 0, 90}, {10, 20, 30},
                          {350, 10, 270}, {45, 135, 0}, {0, 359, 1},  {80, 200, 300}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.x, 360.0f);
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.z, 360.0f);
        // Same rotation, whatever representation came back.
        EXPECT_NEAR(Quat::angle(Quat::euler(back), Quat::euler(e)), 0.0f, 0.05f)
            << e.x << "," << e.y << "," << e.z;
    }
    expectNear(Quat::euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    expectNear(Quat::euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Rotation, GimbalPosesKeepTheirMeaning) {
    for (float x : {90.0f, -90.0f}) {
        Quat q = Quat::euler(x, 40, 25);
        EXPECT_NEAR(Quat::angle(Quat::euler(q.eulerAngles()), q), 0.0f, 0.1f);
    }
}

TEST(Rotation, BodyOnItsSideStandsUprightInAFrameWhoseUpLiesAcrossTheRoad) {
    // A path frame: forward along +z, its up axis across the road (+x).
    Quat frame = Quat::lookRotation(Vec3::forward(), Vec3::right());
    Quat body = frame * Quat::euler(0, 0, 90);
    expectNear(body * Vec3::up(), Vec3::up());
    expectNear(body * Vec3::forward(), Vec3::forward());
    // Oncoming cars at (180, 0, 90) face the other way and stand upright too.
    Quat oncoming = frame * Quat::euler(180, 0, 90);
    expectNear(oncoming * Vec3::forward(), Vec3::back());
    expectNear(oncoming * Vec3::up(), Vec3::up());
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUpInPlane) {
    Vec3 f = Vec3{1, 0, 1}.normalized();
    Quat q = Quat::lookRotation(f, Vec3::up());
    expectNear(q * Vec3::forward(), f);
    expectNear(q * Vec3::up(), Vec3::up());
    // Forward parallel to up still gives a rotation that points forward.
    expectNear(Quat::lookRotation(Vec3::up(), Vec3::up()) * Vec3::forward(), Vec3::up());
}

TEST(Rotation, SlerpTakesTheShortWayAndClamps) {
    Quat a = Quat::euler(0, 350, 0);
    Quat b = Quat::euler(0, 10, 0);
    Quat mid = Quat::slerp(a, b, 0.5f);
    EXPECT_NEAR(Quat::angle(mid, Quat::identity()), 0.0f, 1e-2f);
    EXPECT_NEAR(Quat::angle(Quat::slerp(a, b, 2.0f), b), 0.0f, 1e-2f);
    EXPECT_NEAR(Quat::angle(Quat::rotateTowards(a, b, 5.0f), Quat::euler(0, 355, 0)), 0.0f, 1e-2f);
}

TEST(Matrix, TrsInverseAndPerspective) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 2, 2});
    expectNear(m.transformPoint({0, 0, 1}), {3, 2, 3});
    expectNear(m.inverse().transformPoint(m.transformPoint({4, -5, 6})), {4, -5, 6});
    // Scale applies along the object's own axes before the turn: the composed form is the
    // product of the three parts, number for number.
    const Vec3 t{-3, 0.5f, 7}, s{2, 0.25f, -1.5f};
    const Quat q = Quat::euler(30, -40, 75);
    EXPECT_EQ(Mat4::trs(t, q, s).m, (Mat4::translation(t) * Mat4::rotation(q) * Mat4::scale(s)).m);
    // A point straight ahead at the far plane lands at the centre of clip space, depth +1.
    Mat4 p = Mat4::perspective(60, 720.0f / 1280.0f, 0.3f, 1000.0f);
    expectNear(p.transformProjected({0, 0, 1000}), {0, 0, 1}, 1e-3f);
    expectNear(p.transformProjected({0, 0, 0.3f}), {0, 0, -1}, 1e-3f);
}

// The affine product is the general product number for number, signed zeros included, for the
// matrices transforms compose: turned, mirrored, flattened, and a rotation of no length.
TEST(Matrix, AffineProductIsTheGeneralProduct) {
    const Mat4 parents[] = {Mat4::trs({1, -2, 3}, Quat::euler(10, 20, 30), {1, 1, 1}),
                            Mat4::trs({0, 0, 0}, Quat::euler(0, 0, 90), {-1, 2, 0.5f}),
                            Mat4::trs({-4, 1e3f, 0.25f}, Quat::euler(-75, 180, 5), {0, 3, 1}),
                            Mat4::trs({7, 8, 9}, Quat{0, 0, 0, 0}, {2, -2, 2}), Mat4::identity()};
    const Mat4 children[] = {Mat4::trs({0.5f, 0, -1}, Quat::euler(0, 45, 0), {1, 1, 1}),
                             Mat4::trs({0, 0.4f, 0}, Quat::euler(33, -12, 90), {1, 3, -1}),
                             Mat4::trs({-0.0f, 0, 0}, Quat::identity(), {1, 1, 1})};
    for (const Mat4& p : parents) {
        for (const Mat4& c : children) {
            EXPECT_EQ(p.timesAffine(c).m, (p * c).m);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(std::signbit(p.timesAffine(c).m[i]), std::signbit((p * c).m[i])) << i;
        }
    }
}

TEST(Counters, StopAtTheEndsOfTheIntRangeInsteadOfWrapping) {
    struct Sum {
        int a;
        long long b;
        int expected;
    };
    for (const Sum& c : std::initializer_list<Sum>{{INT_MAX, 1, INT_MAX},
                                                   {INT_MIN, -1, INT_MIN},
                                                   {INT_MAX - 10, 1000000000000LL, INT_MAX},
                                                   {5, -7, -2},
                                                   {INT_MIN, LLONG_MIN, INT_MIN},
                                                   {1, LLONG_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.expected);
    }
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine::truncToInt(2147483647.9), INT_MAX);
    EXPECT_EQ(engine::truncToInt(1e12), INT_MAX);
    EXPECT_EQ(engine::truncToInt(-inf), INT_MIN);
    EXPECT_EQ(engine::truncToInt(-2.7), -2) << "toward zero";
    EXPECT_EQ(engine::truncToInt(std::nan("")), 0);
}
