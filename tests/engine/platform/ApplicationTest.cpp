// The windowed loop: captures, the SDL event pump into input, vibration and PNG output, also
// when the PNG cannot be written.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/RenderContext.h"
#include "support/Scenario.h"

using namespace engine;

namespace {
// Gives one test a folder of its own and points the process-wide data folder at it for as long as
// the object lives. Declare it before anything that asks AppPaths for a path.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("laneclash-platform-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name is built from the seed and the test's name, so an earlier run that was killed
        // may have left the same folder behind. Its files would upset the test that counts
        // directory entries.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        AppPaths::setDataFolder(path.string());
    }
    ~TempFolder() {
        // The setting outlives this object, so it is changed before the folder is deleted and no
        // later test is pointed at the removed path.
        AppPaths::setDataFolder("");
        std::filesystem::remove_all(path);
    }
};

// A camera over a wide green ground under the sky gradient: sky at the top of the picture,
// grass at the bottom.
void buildSkyOverGrass(World& world) {
    GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    Camera* camera = cam->addComponent<Camera>();
    camera->fieldOfView = 55.0f;
    camera->skyGradient = true;
    cam->transform().setPosition({0.0f, 7.5f, -13.0f});
    // The view drops 6.7 over a distance of 18, about 20 degrees. Half of the 55 degree field of
    // view is 27.5, so the top edge looks some 7 degrees above the horizon and the bottom edge
    // about 48 below it.
    cam->transform().lookAt({0.0f, 0.8f, 5.0f});
    world.createObject("Ground")->addComponent<MeshRenderer>(
        Primitives::plane(600.0f, 600.0f, 40, 40), Material::make(Color::rgb255(118, 178, 92)));
}

// Decodes a PNG to four bytes a pixel, whatever channels the file holds. A failed load leaves rgba
// empty, so check the size before calling at(), which has no bounds check.
struct LoadedPng {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    explicit LoadedPng(const std::string& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (data) {
            rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(data);
        }
    }
    // Top-left origin, as the file stores rows.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Opens a small real window over the scenario's world. Where there is no video device SetUp skips
// before app is made; TearDown still runs then, and resetting the null pointer does nothing.
class WindowedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        if (!RenderContext::videoForTests(&reason))
            GTEST_SKIP() << "no video device (" << reason
                         << "); run with SDL_VIDEODRIVER=offscreen or under xvfb-run";
        WindowConfig config;
        config.width = 90;
        config.height = 160;
        config.fitToDesktop = false;
        config.vsync = false;
        app = std::make_unique<Application>(scenario.world, config);
    }
    void TearDown() override {
        app.reset();
        // The screen size is static state, so the next test would otherwise start with this
        // window's size.
        Screen::setSize(720, 1280);
    }

    Scenario scenario;
    std::unique_ptr<Application> app;
};
}  // namespace

TEST(Screenshot, PngRowsRunFromTheTopAndBadSizesAreRefused) {
    TempFolder folder;
    // Two rows as GL reads them: bottom red, top blue.
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    // The folder "deep" does not exist yet, so success also shows that writePng creates missing
    // parents.
    std::string file = (folder.path / "deep" / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::writePng(file, 1, 2, px, &error)) << error;
    LoadedPng png(file);
    ASSERT_EQ(png.width, 1);
    ASSERT_EQ(png.height, 2);
    EXPECT_EQ(png.at(0, 0)[2], 255);  // top row blue
    EXPECT_EQ(png.at(0, 1)[0], 255);  // bottom row red

    // Two by two pixels need 16 bytes and px holds 8.
    EXPECT_FALSE(Screenshot::writePng(file, 2, 2, px, &error));
    EXPECT_NE(error.find("do not match"), std::string::npos) << error;
}

// A screenshot that cannot be written in full says why and leaves the file as it was: no empty
// or cut-off PNG, no temporary file beside it, and a device named as the file is not replaced.
TEST(Screenshot, AFailedWriteSaysWhyAndLeavesNoPartialFile) {
    TempFolder folder;
    std::vector<std::uint8_t> noise(64 * 64 * 4);
    // A flat picture could compress to less than the 300 byte limit below and be written in full;
    // these bytes vary so that the file comes out larger.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    const std::string file = (folder.path / "shot.png").string();
    // The unnamed stream closes at the end of the statement, so "old" is on disk before the limit
    // drops.
    std::ofstream(file) << "old";
    std::string error;
    {
        // A disk that fills up after a few hundred bytes: writes past the limit fail.
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        // Only the soft limit is lowered: an unprivileged process may raise it again up to the
        // hard limit, but could not restore a lowered hard one.
        small.rlim_cur = 300;
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
        // error instead.
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked only after the limit is restored, because the limit
        // covers every file the process writes, a test report included.
        const bool written = Screenshot::writePng(file, 64, 64, noise, &error);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1)
        << "no temporary file left";

    EXPECT_FALSE(Screenshot::writePng("/dev/null", 1, 1, {1, 2, 3, 255}, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // A regular file stands where the parent folder would have to be, so creating it fails
    // whatever the user's rights.
    const std::string underAFile = (folder.path / "shot.png" / "inside.png").string();
    EXPECT_FALSE(Screenshot::writePng(underAFile, 1, 1, {1, 2, 3, 255}, &error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
}

TEST(Screenshot, NumberedFilesGoToTheScreenshotsFolder) {
    TempFolder folder;
    std::string first = Screenshot::nextPath();
    EXPECT_EQ(std::filesystem::path(first).parent_path(), folder.path / "Screenshots");
    std::string error;
    // The first file has to exist before the second path is asked for: what is tested is that a
    // taken name is not given out again.
    ASSERT_TRUE(Screenshot::writePng(first, 1, 1, {1, 2, 3, 255}, &error)) << error;
    EXPECT_NE(Screenshot::nextPath(), first);
}

TEST(Vibration, WithoutADeviceItLogsTheLine) {
    LogCapture log;
    Vibration::vibrate();
    EXPECT_EQ(log.count("vibrate"), 1);
    int buzzed = 0;
    // The device reports the call as handled by returning true, which is why the log count stays
    // at 1 below.
    Vibration::setDevice([&](int) { return ++buzzed > 0; });
    Vibration::vibrate();
    // The lambda refers to the local buzzed, so it must be removed before the test returns.
    Vibration::setDevice({});
    EXPECT_EQ(buzzed, 1);
    EXPECT_EQ(log.count("vibrate"), 1);
}

TEST_F(WindowedTest, CaptureWritesTheLastFrameAtTheDrawableSize) {
    TempFolder folder;
    buildSkyOverGrass(scenario.world);
    std::string file = (folder.path / "capture.png").string();
    std::string error;
    ASSERT_TRUE(app->captureAfterFrames(file, 3, &error)) << error;
    LoadedPng png(file);
    EXPECT_EQ(png.width, Screen::width());
    EXPECT_EQ(png.height, Screen::height());
    EXPECT_EQ(scenario.world.clock().frameCount(), 3);
    // The camera looks down at the grass under a blue sky.
    const std::uint8_t* top = png.at(png.width / 2, 1);
    // The bytes are promoted to int, so adding 60 to a red of 200 gives 260 and does not wrap.
    EXPECT_GT(top[2], top[0] + 60);
    const std::uint8_t* bottom = png.at(png.width / 2, png.height - 2);
    EXPECT_LT(bottom[2], top[2] - 60) << "the bottom shows the ground, not the sky";

    EXPECT_FALSE(app->captureAfterFrames(file, 0, &error));
}

TEST_F(WindowedTest, EachTouchCountsOnceAndMouseAndKeysReachInput) {
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    // The mouse copy SDL makes of the same touch.
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event as made from a touch. Were it counted as well, there would be
    // two touches instead of one.
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    push(fake);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    push(key);
    ASSERT_TRUE(app->step(1.0f / 60.0f));

    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::getTouch(0);
    EXPECT_NEAR(t.position.x, Screen::width() * 0.5f, 1.0f);
    // SDL gives finger positions as shares of the window from the top. At a height of 160, 0.25 is
    // 40 rows down, and 160 - 1 - 40 = 119 from the bottom.
    EXPECT_NEAR(t.position.y, Screen::height() - 1 - Screen::height() * 0.25f, 1.0f)
        << "y counts from the bottom";
    EXPECT_TRUE(Input::getKeyDown(Key::Back));

    // Copying the press keeps its touch and finger ids, so the release belongs to the same finger.
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    push(up);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = 0;
    mouse.button.button = SDL_BUTTON_RIGHT;
    mouse.button.x = 10;
    mouse.button.y = 20;
    push(mouse);
    ASSERT_TRUE(app->step(1.0f / 60.0f));
    // Input numbers the right button 1, while SDL_BUTTON_RIGHT is 3.
    EXPECT_TRUE(Input::getMouseButtonDown(1));
}

TEST_F(WindowedTest, DebugOverlayKeyTogglesAndQuitEndsTheLoop) {
    RenderSystem& rs = scenario.world.ensureService<RenderSystem>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&key);
    ASSERT_TRUE(app->step(1.0f / 60.0f));
    EXPECT_TRUE(rs.debugOverlayVisible());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int frames = 0;
    // The callback stops the loop at 100 frames, so an ignored quit event fails the checks below
    // instead of hanging the test.
    app->run([&](std::int64_t) { return ++frames < 100; });
    EXPECT_TRUE(app->quitRequested());
    EXPECT_LT(frames, 3);
}
