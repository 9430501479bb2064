// Camera math, headless: projection of points, rays through the screen, the main camera, the
// view frustum.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// Checks the camera as plain arithmetic, without a window: points are projected to the screen,
// rays are sent back through it, and a frustum cut from the same matrices decides what is visible.
// Each test places its cameras in a scenario of its own. Screen points count y upwards and carry
// the depth along the view in z. The screen size is static, so tests that compare pixels set it
// before projecting.
struct CameraScene : Scenario {
    Camera* camera(const char* name, Vec3 at, Vec3 euler = {}) {
        GameObject* o = object(name);
        o->transform().setPosition(at);
        o->transform().setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST(CameraMath, PointStraightAheadIsTheScreenCentreAndTheCentreRayIsForward) {
    CameraScene s;
    Screen::setSize(720, 1280);
    // Turned and moved: the answers must follow the camera, not the world axes.
    Camera* cam = s.camera("Cam", {3, 2, -4}, {20, 35, 0});
    Vec3 forward = cam->transform().forward();
    Vec3 ahead = cam->transform().position() + forward * 10.0f;
    expectNear(cam->worldToScreenPoint(ahead), {360, 640, 10});

    Ray ray = cam->screenPointToRay({360, 640});
    expectNear(ray.direction, forward);
    // The ray starts on the near plane. Only through the screen's centre is that exactly nearClip
    // from the camera; towards the edges it is farther.
    EXPECT_NEAR(Vec3::distance(ray.origin, cam->transform().position()), cam->nearClip, 1e-3f);
}

TEST(CameraMath, ScreenAxesFollowTheCameraAndRaysHitWhatProjectsThere) {
    CameraScene s;
    Screen::setSize(720, 1280);
    Camera* cam = s.camera("Cam", {0, 0, 0});
    Vec3 right = cam->worldToScreenPoint({1, 0, 5});
    Vec3 up = cam->worldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 360.0f);
    EXPECT_NEAR(right.y, 640.0f, 1e-2f);
    EXPECT_GT(up.y, 640.0f);
    // The top edge of the view is half the field of view above the axis.
    Vec3 topEdge = cam->worldToScreenPoint({0, std::tan(30.0f * kDegToRad) * 5.0f, 5});
    EXPECT_NEAR(topEdge.y, 1280.0f, 0.5f);

    const Vec3 points[] = {{2, -1, 8}, {-3, 4, 20}, {0.5f, 0.5f, 1}};
    for (Vec3 p : points) {
        Vec3 screen = cam->worldToScreenPoint(p);
        Ray ray = cam->screenPointToRay({screen.x, screen.y});
        // Measured from the ray's own origin, which is on the near plane and not at the camera.
        Vec3 toPoint = (p - ray.origin).normalized();
        expectNear(ray.direction, toPoint);
    }
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST(CameraMath, AspectComesFromTheScreen) {
    CameraScene s;
    Camera* cam = s.camera("Cam", {0, 0, 0});
    Screen::setSize(1280, 720);
    // At depth 5 the view is 2 * 5 * tan 30 = 5.77 high, so one unit is 0.173 of it: about 125 of
    // 720 pixels, or 222 of 1280.
    Vec3 wide = cam->worldToScreenPoint({1, 0, 5});
    Screen::setSize(720, 1280);
    Vec3 tall = cam->worldToScreenPoint({1, 0, 5});
    // The field of view is vertical: one metre spans the same share of the height in both.
    EXPECT_NEAR((wide.x - 640.0f) / 720.0f, (tall.x - 360.0f) / 1280.0f, 1e-3f);
}

TEST(CameraMain, TaggedCameraWinsElseTheFirstEnabledOne) {
    CameraScene s;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = s.camera("First", {});
    Camera* tagged = s.camera("Tagged", {});
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again, so that the fallback below is owed to the destruction alone.
    tagged->setEnabled(true);
    s.world.destroy(&tagged->gameObject());
    s.frames(1);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A camera drawn over the scene's (a preview stage) is never taken for the main one, even when
// the scene's camera is rebuilt after it: what paints the main camera would paint the overlay.
TEST(CameraMain, WithoutATagTheCameraThatDrawsFirstIsTheMainOne) {
    CameraScene s;
    Camera* scene = s.camera("Scene", {});
    Camera* overlay = s.camera("Overlay", {});
    overlay->depth = 1;
    EXPECT_EQ(Camera::main(), scene);
    s.world.destroy(&scene->gameObject());
    s.frames(1);
    Camera* rebuilt = s.camera("Rebuilt", {});
    EXPECT_EQ(Camera::main(), rebuilt);
    rebuilt->setEnabled(false);
    EXPECT_EQ(Camera::main(), overlay);
}

TEST(CameraFrustum, KeepsWhatTheCameraCanSeeAndDropsWhatLiesWhollyOutside) {
    CameraScene s;
    Screen::setSize(720, 1280);
    Camera* cam = s.camera("Cam", {3, 2, -4}, {10, 35, 0});
    // Projection times view takes world space to clip space, so the box is tested where its model
    // matrix puts it in the world.
    const Frustum view(cam->projectionMatrix() * cam->viewMatrix());
    const Transform& t = cam->transform();
    // Two opposite corners span a cube of side 2; the one triangle repeats a vertex and has no
    // area.
    const Mesh box({{{-1, -1, -1}, {}, Color::white(), {}}, {{1, 1, 1}, {}, Color::white(), {}}},
                   {0, 1, 0});
    struct Case {
        const char* where;
        Vec3 at;
        float scale;
        bool seen;
    };
    const Vec3 eye = t.position(), fwd = t.forward(), right = t.right();
    // At scale 1 a corner is 1.73 from the centre, far too little to bridge 40 sideways; at scale
    // 30 it is 52. The box around the camera has its centre in front of the near plane, so testing
    // centres alone would drop it.
    const Case cases[] = {
        {"ahead", eye + fwd * 20.0f, 1, true},
        {"behind", eye - fwd * 20.0f, 1, false},
        {"far to the side", eye + fwd * 5.0f + right * 40.0f, 1, false},
        {"past the far plane", eye + fwd * (cam->farClip + 10.0f), 1, false},
        {"its centre outside, its size reaching in", eye + fwd * 5.0f + right * 40.0f, 30, true},
        {"around the camera", eye, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Mat4 model = Mat4::trs(c.at, Quat::identity(), Vec3::one() * c.scale);
        EXPECT_EQ(view.intersectsMesh(box, model), c.seen);
    }
}
