// The easing curves: their end points, a few known midpoints, and the default curve.
#include <gtest/gtest.h>

#include "TweenScene.h"
#include "engine/tween/Ease.h"

using engine::Ease;

// Evaluates the easing curves directly at their ends and at points worked out by hand, then runs
// one tween without an easing to see which curve it gets. Points are compared within a small
// tolerance, as the curves are computed in float.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop needs the enum values to be contiguous, with Linear first and InOutBounce last. A
    // curve placed after InOutBounce would not be checked.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(engine::evaluateEase(ease, 0.0f), 0.0f, 1e-5f) << "curve " << i;
        EXPECT_NEAR(engine::evaluateEase(ease, 1.0f), 1.0f, 1e-5f) << "curve " << i;
    }
}

TEST(Ease, KnownPointsOfTheCurves) {
    struct Point {
        Ease ease;
        float t;
        float eased;
    };
    // For example, InOutQuint at 0.25 is 16 x 0.25^5 = 0.015625. The Back and Elastic rows show
    // that a curve may leave the range 0 to 1 on its way.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(engine::evaluateEase(p.ease, p.t), p.eased, 1e-5f)
            << "curve " << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(Ease, ATweenWithoutAnEasingEasesOutQuadratically) {
    TweenScene s;
    engine::tweenFloat(s.car, 0.0f, 8.0f, 1.0f, s.setValue());
    s.frames(30);
    EXPECT_NEAR(s.value, 6.0f, 1e-3f);  // 8 x (1 - 0.5^2)
}
