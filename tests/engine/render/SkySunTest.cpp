// The sky sun's place in a chase camera's band of sky, its eased bearing and what it leaves in
// the render settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkySun.h"
#include "support/Scenario.h"

using namespace engine;

TEST(SkySunPlace, TheDiscSitsInTheBandOfSkyTheCameraSees) {
    struct Case {
        float pitch, fieldOfView, disc;
        float elevation;  // expected, degrees
    };
    // The disc's bottom stays a degree over the horizon, its top 1.5 degrees under the edge when
    // the band has room; a camera whose top edge is at the horizon or below it (a steep chase
    // camera) still gets the disc over the horizon, out of the picture.
    const Case cases[] = {
        {17, 60, 5, 9.0f},     // wide band: as high as the edge lets it
        {19.1f, 55, 5, 4.4f},  // the street's camera
        {23, 60, 5, 3.5f},     // a band of 7 degrees: clear of the horizon, near the edge
        {30, 60, 5, 3.5f},     // no band at all
        {40, 60, 5, 3.5f},    {17, 60, 2, 10.5f},  // a smaller disc goes higher
    };
    for (const Case& c : cases) {
        const float e = SkySun::ElevationInView(c.pitch, c.fieldOfView, c.disc);
        EXPECT_NEAR(e, c.elevation, 0.01f) << c.pitch << " " << c.fieldOfView << " " << c.disc;
        const float top = c.fieldOfView * 0.5f - c.pitch;
        if (top >= c.disc + 2.5f) {
            EXPECT_LE(e + c.disc * 0.5f, top) << c.pitch;
        }
        EXPECT_GE(e - c.disc * 0.5f, 0.99f) << c.pitch;
    }
}

TEST(SkySunPlace, TheBearingEasesTheShortWayRound) {
    struct Case {
        float current, target, dt, seconds;
        float expected;
    };
    const float share = 1.0f - std::exp(-0.5f);  // half the lag's time constant
    const Case cases[] = {
        {350, 10, 0.5f, 1, 350 + 20 * share},  // across north, not back round
        {10, 350, 0.5f, 1, 10 - 20 * share},
        {0, 90, 0.5f, 1, 90 * share},
        {0, 90, 0.5f, 0, 90},    // no lag: at once
        {0, 90, 100.0f, 1, 90},  // a long frame arrives
        {40, 90, 0.0f, 1, 40},   // a paused frame stays
        {-170, 170, 0.5f, 1, -170 - 20 * share},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SkySun::EaseBearing(c.current, c.target, c.dt, c.seconds), c.expected, 0.01f)
            << c.current << " -> " << c.target;
}

TEST(SkySunFollow, TheDiscStandsAheadOfItsCameraAndGoesWithTheSun) {
    Scenario s;
    GameObject* eye = s.object("Eye");
    eye->transform().setEulerAngles({25, 90, 0});  // looking down and to +x
    auto* camera = eye->addComponent<Camera>();
    auto* sun = s.object("Sun")->addComponent<SkySun>();
    sun->camera = camera;
    sun->elevationDegrees = 4;
    sun->bearingOffsetDegrees = 10;
    sun->followSeconds = 2;
    RenderSettings& settings = s.world.ensureService<RenderSystem>().settings();
    s.frames(1);
    // The first view places it at once, wherever the camera looks.
    ASSERT_TRUE(settings.sunDiscDirection.has_value());
    Vec3 d = *settings.sunDiscDirection;
    EXPECT_NEAR(std::asin(d.y) * kRadToDeg, 4.0f, 0.01f);
    EXPECT_NEAR(std::atan2(d.x, d.z) * kRadToDeg, 100.0f, 0.01f);
    // Turned round, it lags behind the view and then settles ahead of it.
    eye->transform().setEulerAngles({25, 0, 0});
    s.frames(1);
    const float lagging = std::atan2(settings.sunDiscDirection->x, settings.sunDiscDirection->z);
    EXPECT_GT(lagging * kRadToDeg, 90.0f);
    s.seconds(20);
    d = *settings.sunDiscDirection;
    EXPECT_NEAR(std::atan2(d.x, d.z) * kRadToDeg, 10.0f, 0.05f);
    // Gone with its scene, it leaves the disc to the light's direction.
    sun->gameObject().setActive(false);
    EXPECT_FALSE(settings.sunDiscDirection.has_value());
}
