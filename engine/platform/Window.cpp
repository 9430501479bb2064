// SDL window and GL context creation, sizing and fullscreen.
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

// Owns the SDL window and its GL context, and caches the sizes and modes the accessors report.
// Construction runs in a fixed order: hints and environment, SDL video, context attributes,
// window, context, swap interval, then the first size reading. That reading also feeds Screen, so
// the cached sizes and Screen change together, and only in refreshSize(). A failed step releases
// what was already made and throws.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
    int drawableW = 0, drawableH = 0;
    int windowW = 0, windowH = 0;
};

namespace {
// Joins the failed step to SDL's error text. It never returns, so callers carry on without a null
// check of their own.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL reads these when it creates the window and context, so they must be set before both.
void setContextAttributes() {
#ifdef __ANDROID__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Mesa's drivers can run behind a thread of their own that takes the GL calls off the game's
// thread; without a GPU (software rasterising) that work is most of a frame's cost there. A
// value the player set in the environment wins.
// The driver announces on the terminal that the environment overrode its default; asking it to
// be silent keeps a player's terminal clear (a MESA_DEBUG the player set wins).
void preferThreadedDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    setenv("mesa_glthread", "true", 0);
    setenv("MESA_DEBUG", "silent", 0);
#endif
}

// The configured size, shrunk with its aspect kept to fit the usable desktop area.
void fittedSize(const WindowConfig& config, int& w, int& h) {
    w = config.width;
    h = config.height;
    SDL_Rect usable;
    // The configured size stands unchanged when fitting is off or the desktop bounds cannot be
    // read.
    if (!config.fitToDesktop || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // Leave room for the title bar and the desktop's panels.
    double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
    // For 720 x 1280 on a usable 1920 x 1040 area the height decides: 1040 * 0.92 / 1280 = 0.7475,
    // giving 538 x 956. The 1.0 in the scale stops small windows from growing, and the floor of 1
    // keeps either side from reaching zero.
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
}
}  // namespace

// SDL falls back to a driver that draws into memory when it finds no display; a window there is
// invisible, so it counts only when the environment asked for that driver by name.
bool Window::videoAvailable(std::string* reason) {
    bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (wasUp) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Said before SDL tries the display servers, which would write their own complaints.
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        if (reason) *reason = "SDL found only its \"" + driver + "\" video driver";
        return false;
    }
    return true;
}

Window::Window(const WindowConfig& config) : impl_(std::make_unique<Impl>()) {
    // Makes Android's back button arrive as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    preferThreadedDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("SDL video does not start");
    setContextAttributes();
    int w = 0, h = 0;
    fittedSize(config, w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl_->window) {
        // A constructor that throws never runs its own destructor, so each failure path has to
        // undo the earlier steps by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("no window");
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("no OpenGL 3.3 context");
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // True only when vsync was requested and SDL accepted the interval, because the frame loop
    // relies on it to decide whether to pace itself.
    impl_->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    refreshSize();
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and the window before the
    // video subsystem.
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::refreshSize() {
    SDL_GL_GetDrawableSize(impl_->window, &impl_->drawableW, &impl_->drawableH);
    SDL_GetWindowSize(impl_->window, &impl_->windowW, &impl_->windowH);
    Screen::setSize(impl_->drawableW, impl_->drawableH);
}

int Window::drawableWidth() const {
    return impl_->drawableW;
}
int Window::drawableHeight() const {
    return impl_->drawableH;
}
float Window::pixelScaleX() const {
    // A 720 unit wide window with 1440 drawable pixels gives 2. A zero window size falls back to 1
    // instead of dividing by zero.
    return impl_->windowW > 0 ? static_cast<float>(impl_->drawableW) / impl_->windowW : 1.0f;
}
float Window::pixelScaleY() const {
    return impl_->windowH > 0 ? static_cast<float>(impl_->drawableH) / impl_->windowH : 1.0f;
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::minimize() {
    SDL_MinimizeWindow(impl_->window);
}

void Window::toggleFullscreen() {
    // The desktop variant covers the screen without changing the display mode; 0 returns to a
    // window.
    Uint32 mode = impl_->fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(impl_->window, mode) != 0) {
        Log::warning(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // Flipped only after SDL succeeded, so a failed switch leaves the flag matching the window.
    impl_->fullscreen = !impl_->fullscreen;
    refreshSize();
}

bool Window::fullscreen() const {
    return impl_->fullscreen;
}

bool Window::vsync() const {
    return impl_->vsync;
}

}  // namespace engine
