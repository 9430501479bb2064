// Draws small scenes into an offscreen framebuffer and checks sampled pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "support/RenderContext.h"

using namespace engine;

namespace {
// Each test adds meshes, quads or settings to the scenario held by the fixture's context, calls
// draw and compares single pixels with an expected colour within a tolerance. A pixel read
// reflects the latest draw, so a test that changes something draws again before it samples. The
// fixture opens a new context with a main camera for each test. Rows count up from the bottom, so
// y = 95 is the top row. Meshes whose exact colour is checked pass true to Material::make, and the
// lighting test leaves it out.
constexpr int kW = 64;
constexpr int kH = 96;
// Sky and red lie far apart, 40 against 230 in red and 200 against 20 in blue, so a tolerance of a
// few steps cannot confuse them.
const Color kSky = Color::rgb255(40, 60, 200);
const Color kRed = Color::rgb255(230, 20, 20);

class RenderPixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        ctx = RenderContext::open(kW, kH, &reason);
        // The skip returns from SetUp and GoogleTest then leaves out the test body, so no test
        // runs with a null ctx.
        if (!ctx)
            GTEST_SKIP() << "no video device (" << reason
                         << "); run with SDL_VIDEODRIVER=offscreen or under xvfb-run";
        GameObject* cam = ctx->scenario.object("Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        camera->clearColor = kSky;
        // Fog would pull the sampled colours toward the sky with distance, so it stays off unless
        // a test turns it on.
        ctx->renderSystem().settings().fog = false;
    }

    // Places the object before the first draw and returns it, so that a test can turn it between
    // draws.
    GameObject* addMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                        Vec3 at, Vec3 euler = {}) {
        GameObject* o = ctx->scenario.object(name);
        o->transform().setPosition(at);
        o->transform().setEulerAngles(euler);
        o->addComponent<MeshRenderer>(std::move(mesh), std::move(m));
        return o;
    }

    std::unique_ptr<RenderContext> ctx;
    // Not owned: the camera belongs to an object in the scenario that ctx holds.
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(RenderPixelTest, BoxAheadCoversTheCentreAndTheSkyShowsElsewhere) {
    addMesh("Box", Primitives::box({2, 2, 2}), Material::make(kRed, true), {0, 0, 6});
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kRed)) << ctx->at(kW / 2, kH / 2);
    // Two opposite corners, each two pixels in from the edges, show that the box does not fill the
    // view.
    EXPECT_TRUE(ctx->at(2, 2).near(kSky)) << ctx->at(2, 2);
    EXPECT_TRUE(ctx->at(kW - 3, kH - 3).near(kSky)) << ctx->at(kW - 3, kH - 3);
}

TEST_F(RenderPixelTest, BoxOffToTheRightShowsOnTheRightHalf) {
    // +x is right on screen: the left-handed space is not mirrored.
    addMesh("Box", Primitives::box({1, 1, 1}), Material::make(kRed, true), {1.6f, 0, 6});
    ctx->draw();
    // The projected point is used directly as a pixel position, so this also checks that
    // worldToScreenPoint agrees with the picture.
    Vec3 screen = camera->worldToScreenPoint({1.6f, 0, 6});
    EXPECT_GT(screen.x, kW / 2.0f);
    EXPECT_TRUE(ctx->at(static_cast<int>(screen.x), static_cast<int>(screen.y)).near(kRed));
    // This is the mirrored column, for example 18 for 45. A flipped picture would show the box
    // here.
    EXPECT_TRUE(
        ctx->at(kW - 1 - static_cast<int>(screen.x), static_cast<int>(screen.y)).near(kSky));
}

TEST_F(RenderPixelTest, SingleSidedPlaneShowsOnlyItsFront) {
    // A plane faces +y; turned -90 about x it faces the camera, +90 it faces away.
    GameObject* plane = addMesh("Plane", Primitives::plane(2, 2), Material::make(kRed, true),
                                {0, 0, 5}, {-90, 0, 0});
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kRed)) << ctx->at(kW / 2, kH / 2);
    plane->transform().setEulerAngles({90, 0, 0});
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kSky)) << ctx->at(kW / 2, kH / 2);
}

TEST_F(RenderPixelTest, SkyGradientRunsFromTheHorizonColourUpToTheTopColour) {
    camera->skyGradient = true;
    camera->skyTopColor = Color::rgb255(200, 200, 250);
    ctx->draw();
    // Level camera: the horizon is the middle row; below it stays the clear colour.
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2 - 4).near(kSky)) << ctx->at(kW / 2, kH / 2 - 4);
    // Row 49 is just above the horizon and already holds a little of the top colour, hence the
    // wider tolerance. Row 95 is likewise a pixel's centre and not the exact end of the gradient.
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2 + 1).near(kSky, 12)) << ctx->at(kW / 2, kH / 2 + 1);
    EXPECT_TRUE(ctx->at(kW / 2, kH - 1).near(camera->skyTopColor, 12)) << ctx->at(kW / 2, kH - 1);
}

// The disc stands where the settings put it, not where the light comes from (a chase camera's
// light is behind it); what the fog has swallowed shows the disc as the sky would, and nearer
// things hide it.
TEST_F(RenderPixelTest, SunDiscShowsWhereItIsPutAndThroughWhatTheFogHasSwallowed) {
    camera->skyGradient = true;
    RenderSettings& s = ctx->renderSystem().settings();
    s.sunDirection = Vec3{0, -0.6f, 0.8f}.normalized();  // from behind the camera
    const float e = 12.0f * kDegToRad;
    s.sunDiscDirection = Vec3{0, std::sin(e), std::cos(e)};
    s.sunDiscDegrees = 8.0f;
    const Vec3 at = camera->worldToScreenPoint(*s.sunDiscDirection * 100.0f);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const Color white = Color::rgb255(255, 247, 214);  // the disc's warm white
    ctx->draw();
    EXPECT_TRUE(ctx->at(x, y).near(white, 12)) << ctx->at(x, y);
    s.sunDiscDirection.reset();  // the light's own direction is behind: no disc ahead
    ctx->draw();
    EXPECT_FALSE(ctx->at(x, y).near(white, 40)) << ctx->at(x, y);

    s.sunDiscDirection = Vec3{0, std::sin(e), std::cos(e)};
    s.fog = true;
    s.fogStart = 10.0f;
    s.fogEnd = 20.0f;
    GameObject* wall =
        addMesh("Wall", Primitives::plane(60, 60), Material::make(kRed), {0, 0, 40}, {-90, 0, 0});
    ctx->draw();
    EXPECT_TRUE(ctx->at(x, y).near(white, 12)) << ctx->at(x, y);
    wall->transform().setPosition({0, 0, 5});
    ctx->draw();
    EXPECT_FALSE(ctx->at(x, y).near(white, 40)) << ctx->at(x, y);
}

// A camera with a sky drawn over another one paints the whole picture: the first camera's view
// does not show through its sky.
TEST_F(RenderPixelTest, SkyCameraDrawnSecondPaintsOverTheFirst) {
    addMesh("Box", Primitives::box({4, 4, 4}), Material::make(kRed, true), {0, 0, 6});
    GameObject* other = ctx->scenario.object("Race");
    other->transform().setEulerAngles({0, 180, 0});  // looking away from the box
    auto* race = other->addComponent<Camera>();
    race->depth = 1;
    race->clearColor = kSky;
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kRed)) << ctx->at(kW / 2, kH / 2);
    race->skyGradient = true;
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kSky, 12)) << ctx->at(kW / 2, kH / 2);
}

TEST_F(RenderPixelTest, NearerMeshHidesTheFartherOne) {
    const Color green = Color::rgb255(20, 200, 40);
    // Both boxes cover the centre pixel, with front faces at z = 8 and z = 4.5.
    addMesh("Far", Primitives::box({2, 2, 2}), Material::make(kRed, true), {0, 0, 9});
    addMesh("Near", Primitives::box({1, 1, 1}), Material::make(green, true), {0, 0, 5});
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(green)) << ctx->at(kW / 2, kH / 2);
}

TEST_F(RenderPixelTest, SunLightsTheFaceTurnedToItAndFogFadesToTheSky) {
    auto grey = Material::make(Color::rgb255(180, 180, 180));
    addMesh("Wall", Primitives::plane(3, 3), grey, {0, 0, 5}, {-90, 0, 0});
    // A reference to the renderer's own settings, so each change below takes effect at the next
    // draw.
    RenderSettings& s = ctx->renderSystem().settings();
    s.sunDirection = {0, 0, 1};  // from behind the camera onto the wall's front
    ctx->draw();
    int litFront = ctx->at(kW / 2, kH / 2).r;
    s.sunDirection = {0, 0, -1};  // from behind the wall
    ctx->draw();
    int litBack = ctx->at(kW / 2, kH / 2).r;
    // The material is grey, so the red channel alone can stand for brightness. The margin of 40
    // keeps a small rounding difference from passing as light.
    EXPECT_GT(litFront, litBack + 40);

    // The wall stands at 5, well past the fog's end at 2, so nothing of its own colour is left.
    s.fog = true;
    s.fogStart = 1.0f;
    s.fogEnd = 2.0f;
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(kSky)) << ctx->at(kW / 2, kH / 2);
}

TEST_F(RenderPixelTest, InterfaceQuadsDrawOverTheSceneInOrderAndBlend) {
    const Color blue = Color::rgb255(10, 20, 250);
    const Color yellow = Color::rgb255(250, 230, 10);
    addMesh("Box", Primitives::box({2, 2, 2}), Material::make(kRed, true), {0, 0, 6});
    struct Submit : Component {
        Color a, b;
        // The batch is emptied after each draw, so the quads have to be added anew every frame.
        void lateUpdate() override {
            // Over the box: a solid quad, then half of it covered by a later one.
            Batch2D::current().addRect({20, 40}, {44, 56}, a);
            Batch2D::current().addRect({32, 40}, {44, 56}, b);
            // Half transparent white over the sky.
            Batch2D::current().addRect({0, 0}, {10, 10}, Color{1, 1, 1, 0.5f});
        }
    };
    auto* submit = ctx->scenario.object("Ui")->addComponent<Submit>();
    // The colours must be set before draw, which runs lateUpdate.
    submit->a = blue;
    submit->b = yellow;
    ctx->draw();
    EXPECT_TRUE(ctx->at(25, 48).near(blue)) << ctx->at(25, 48);
    EXPECT_TRUE(ctx->at(40, 48).near(yellow)) << ctx->at(40, 48);
    // Row 36 lies below the quads, which start at row 40, so the box still shows.
    EXPECT_TRUE(ctx->at(kW / 2, 36).near(kRed)) << ctx->at(kW / 2, 36);
    // Half white over the sky's (40, 60, 200) gives about (148, 158, 228).
    Color half = Color::lerp(kSky, Color::white(), 0.5f);
    EXPECT_TRUE(ctx->at(4, 4).near(half, 8)) << ctx->at(4, 4);
    EXPECT_TRUE(ctx->renderSystem().batch().quads().empty()) << "the batch is cleared once drawn";
}

TEST_F(RenderPixelTest, TextureChangesAreUploadedAgain) {
    auto texture = Texture::fromRgba(1, 1, {255, 0, 0, 255}, false);
    struct Submit : Component {
        std::shared_ptr<Texture> t;
        void lateUpdate() override {
            // The quad covers the whole 64 by 96 picture, and white as its colour leaves the
            // texture's own unchanged.
            Batch2D::current().addRect({0, 0}, {64, 96}, Color::white(), t);
        }
    };
    ctx->scenario.object("Ui")->addComponent<Submit>()->t = texture;
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(Color::red())) << ctx->at(kW / 2, kH / 2);
    const std::uint8_t green[4] = {0, 255, 0, 255};
    // The component keeps the same texture object and only its pixels change, so a copy uploaded
    // for the first draw would still show red.
    texture->update(0, 0, 1, 1, green);
    ctx->draw();
    EXPECT_TRUE(ctx->at(kW / 2, kH / 2).near(Color::green())) << ctx->at(kW / 2, kH / 2);
}

TEST_F(RenderPixelTest, SmallPartsShareADrawYetKeepTheirColoursFollowTheirMaterialsAndTurn) {
    const Color green = Color::rgb255(20, 200, 40);
    auto left = Material::make(kRed, true);
    addMesh("Left", Primitives::box({1, 1, 1}), left, {-1.2f, 0, 6});
    addMesh("Right", Primitives::box({1, 1, 1}), Material::make(green, true), {1.2f, 0, 6});
    // A bar standing upright across the middle, like a spoke of a turning wheel.
    GameObject* bar =
        addMesh("Bar", Primitives::box({0.3f, 3, 0.3f}), Material::make(kRed, true), {0, 0, 6});
    // A mesh too big to gather keeps a draw of its own.
    addMesh("Ground", Primitives::plane(40, 40, 24, 24), Material::make(green, true), {0, -3, 20});
    auto pixelOf = [&](Vec3 world) {
        const Vec3 p = camera->worldToScreenPoint(world);
        return ctx->at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    ctx->draw();
    EXPECT_EQ(ctx->renderSystem().lastStats().drawCalls, 2);
    EXPECT_TRUE(pixelOf({-1.2f, 0, 6}).near(kRed)) << pixelOf({-1.2f, 0, 6});
    EXPECT_TRUE(pixelOf({1.2f, 0, 6}).near(green)) << pixelOf({1.2f, 0, 6});
    EXPECT_TRUE(pixelOf({0, 1.2f, 6}).near(kRed)) << pixelOf({0, 1.2f, 6});

    // The next frame follows a material changed and a part turned in between.
    const Color blue = Color::rgb255(10, 20, 250);
    left->color = blue;
    bar->transform().setEulerAngles({0, 0, 90});
    ctx->draw();
    EXPECT_TRUE(pixelOf({-1.2f, 0, 6}).near(blue)) << pixelOf({-1.2f, 0, 6});
    EXPECT_TRUE(pixelOf({0, 1.2f, 6}).near(kSky)) << pixelOf({0, 1.2f, 6});
    EXPECT_TRUE(pixelOf({0.45f, 0, 6}).near(kRed)) << pixelOf({0.45f, 0, 6});
}
