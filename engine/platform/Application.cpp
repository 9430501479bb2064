// The windowed loop: SDL events, frames, pacing, screenshots and haptics.
#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Vibration.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Letters and digits are mapped by their offset from the first of their run, so Key::A onwards and
// Key::Num0 onwards must stay consecutive and in order: SDLK_c is SDLK_a + 2 and gives Key::A + 2.
// A key without a mapping gives nullopt, and pumpEvents then drops the event.
std::optional<Key> translateKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

std::optional<int> translateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

// SDL's text input (the on-screen keyboard on a phone) runs only while a field wants it;
// desktop SDL starts with it on.
void syncTextInput(const InputSystem& input) {
    // SDL's own state is compared with what the input system wants, so start and stop are called
    // only on a change although this runs before each frame's events.
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (input.textInputWanted() == active) return;
    if (active)
        SDL_StopTextInput();
    else
        SDL_StartTextInput();
}

// The counters are unsigned, so `from` must be the earlier one; a reversed pair would wrap to a
// huge time.
double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// The first haptic device with rumble, behind Vibration.
struct Application::Haptics {
    SDL_Haptic* device = nullptr;

    Haptics() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        // Only device 0 is tried. If it cannot rumble it is closed again and `device` stays null,
        // so no callback is installed and Vibration keeps to its log line.
        if (SDL_NumHaptics() > 0) device = SDL_HapticOpen(0);
        if (device && SDL_HapticRumbleInit(device) != 0) {
            SDL_HapticClose(device);
            device = nullptr;
        }
        if (device) {
            // The callback holds `this`, so the object must not move while installed; Application
            // keeps it on the heap behind a unique_ptr. A failed rumble returns false, which makes
            // Vibration write its log line instead.
            Vibration::setDevice([this](int ms) {
                return SDL_HapticRumblePlay(device, 0.75f, static_cast<Uint32>(ms)) == 0;
            });
        }
    }
    ~Haptics() {
        if (device) {
            // The callback goes first, since it would otherwise still use the closed device.
            Vibration::setDevice({});
            SDL_HapticClose(device);
        }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
};

// The counter is read before the body runs, so the time to the first frame includes opening the
// window and setting up the renderer. The window has to exist before the GL backend is attached,
// because the backend works in the window's context.
Application::Application(World& world, const WindowConfig& config)
    : world_(world), startCounter_(SDL_GetPerformanceCounter()) {
    // Touches arrive as finger events; mouse clicks must not come back as fake touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = std::make_unique<Window>(config);
    world_.ensureService<InputSystem>();
    world_.ensureService<RenderSystem>().attachBackend(std::make_unique<GlRenderer>());
    haptics_ = std::make_unique<Haptics>();
    // The handler captures `this`; the destructor replaces it with an empty one before the window
    // goes.
    AppLifecycle::setBackgroundHandler([this] { window_->minimize(); });
    Log::info("window " + std::to_string(window_->drawableWidth()) + " x " +
              std::to_string(window_->drawableHeight()));
}

Application::~Application() {
    AppLifecycle::setBackgroundHandler({});
    // The focus flag is global and outlives this object, so a window closed while unfocused would
    // leave later windowless runs looking unfocused.
    AppFocus::setFocused(true);
    haptics_.reset();
    // The renderer's GL objects go while the context still exists.
    if (RenderSystem* rs = world_.service<RenderSystem>()) rs->attachBackend(nullptr);
    window_.reset();
}

void Application::pumpEvents() {
    InputSystem& input = world_.ensureService<InputSystem>();
    syncTextInput(input);
    // SDL counts y down from the top in window units, while the engine counts up from the bottom
    // in pixels. With a 360 x 640 window drawn at 720 x 1280 the scale is 2, so a click at y = 100
    // becomes 1279 - 200 = 1079.
    auto mousePosition = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * window_->pixelScaleX(),
                    static_cast<float>(Screen::height() - 1) -
                        static_cast<float>(y) * window_->pixelScaleY()};
    };
    // Finger coordinates are fractions of the window, so they are multiplied by the pixel size
    // without pixelScale: on a height of 1280, y = 0.25 becomes 1279 - 320 = 959.
    auto fingerPosition = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{
            f.x * static_cast<float>(Screen::width()),
            static_cast<float>(Screen::height() - 1) - f.y * static_cast<float>(Screen::height())};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The rest of the queue is still drained; step checks the flag afterwards and runs
                // no frame.
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Screen changes at once, so positions of later events in this same loop
                        // are converted with the new size.
                        window_->refreshSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // A button let go over another window may never be reported here, so
                        // whatever is held is released now rather than staying down.
                        input.releaseAll();
                        AppFocus::setFocused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        AppFocus::setFocused(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.releaseAll();
                AppFocus::setFocused(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                AppFocus::setFocused(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL repeats each touch as a mouse event; the finger events already count it.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                std::optional<int> button = translateButton(e.button.button);
                if (!button) break;
                Vec2 at = mousePosition(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input.mouseButtonDown(*button, at);
                } else {
                    input.mouseButtonUp(*button, at);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.mouseMoved(mousePosition(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The opposite filter to the one for mouse events: fingers that SDL made up from
                // the mouse are dropped, so a click is counted once.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                Vec2 at = fingerPosition(e.tfinger);
                std::int64_t id = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) input.fingerDown(id, at);
                if (e.type == SDL_FINGERMOTION) input.fingerMoved(id, at);
                if (e.type == SDL_FINGERUP) input.fingerUp(id, at);
                break;
            }
            case SDL_TEXTINPUT:
                input.textEntered(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                std::optional<Key> key = translateKey(e.key.keysym.sym);
                if (!key) break;
                // A held Backspace goes on deleting, as in any text box.
                if (e.key.repeat && *key == Key::Backspace) input.textEntered("\b");
                // Repeats stop here, after the Backspace case, so holding F11 or F3 toggles once
                // instead of flickering.
                if (e.key.repeat) break;
                if (e.type == SDL_KEYUP) {
                    input.keyUp(*key);
                    break;
                }
                input.keyDown(*key);
                if (*key == Key::F11) window_->toggleFullscreen();
                // This only stores the name; the file is written later in the same step, once the
                // frame has been drawn.
                if (*key == Key::F12) requestScreenshot(Screenshot::nextPath());
                if (*key == Key::F3) {
                    RenderSystem& rs = world_.ensureService<RenderSystem>();
                    rs.setDebugOverlayVisible(!rs.debugOverlayVisible());
                }
                break;
            }
            default:
                break;
        }
    }
}

// The order matters: input arrives before the world reads it, and the screenshot is taken after
// the interface is drawn but before the swap, since the back buffer's content is undefined
// afterwards. A frame time of 0.5 s is cut to 0.1 s, and a negative one becomes 0.
bool Application::step(float frameSeconds) {
    pumpEvents();
    if (quit_) return false;
    world_.runFrame(std::clamp(frameSeconds, 0.0f, kMaxFrameSeconds));
    world_.ensureService<RenderSystem>().finishFrame();
    writePendingScreenshot();
    window_->swap();
    // Zero stands for "not measured yet", so only the first completed frame sets it.
    if (firstFrameSeconds_ == 0.0)
        firstFrameSeconds_ = secondsBetween(startCounter_, SDL_GetPerformanceCounter());
    // The flag is read again because requestQuit may have been called while the frame ran; that
    // frame is still shown.
    return !quit_;
}

void Application::run(const std::function<bool(std::int64_t framesRun)>& keepRunning) {
    Uint64 last = SDL_GetPerformanceCounter();
    // Nothing has been measured before the first frame, so it gets the fixed time.
    float frameSeconds = kFixedFrameSeconds;
    while (!quit_ && (!keepRunning || keepRunning(world_.clock().frameCount()))) {
        if (!step(frameSeconds)) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double took = secondsBetween(last, now);
        if (took < kMinFrameSeconds) {
            // A frame that took 4 ms leaves about 12.67 ms, truncated to a 12 ms delay. The time
            // is then measured again, so the next step receives what really passed, including any
            // oversleep.
            SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - took) * 1000.0));
            now = SDL_GetPerformanceCounter();
            took = secondsBetween(last, now);
        }
        frameSeconds = static_cast<float>(took);
        last = now;
    }
}

void Application::requestScreenshot(std::string file) {
    // There is one slot: a second request before the frame is written replaces the first.
    pendingScreenshot_ = std::move(file);
}

void Application::writePendingScreenshot() {
    if (pendingScreenshot_.empty()) return;
    std::string file = std::move(pendingScreenshot_);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise the
    // next frame could write again. A failed write is not retried either.
    pendingScreenshot_.clear();
    RenderSystem& rs = world_.ensureService<RenderSystem>();
    int w = Screen::width(), h = Screen::height();
    std::string error;
    screenshotWritten_ = Screenshot::writePng(file, w, h, rs.backend()->readPixels(w, h), &error);
    if (screenshotWritten_) {
        Log::info("screenshot " + file);
    } else {
        // Kept for captureAfterFrames, which returns it as its reason.
        screenshotError_ = error;
        Log::error("screenshot failed: " + error);
    }
}

// Calls step directly instead of run, so there is no pacing and no measured time. The request is
// made just before the last step: with frames = 3, that is at i = 2, after two frames have been
// shown.
bool Application::captureAfterFrames(const std::string& file, int frames, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (frames < 1) return fail("a capture needs at least one frame");
    if (file.empty()) return fail("a capture needs a file name");
    // An earlier screenshot may have left its result here, which would otherwise be taken for this
    // capture's.
    screenshotWritten_ = false;
    screenshotError_.clear();
    for (int i = 0; i < frames; ++i) {
        if (i == frames - 1) requestScreenshot(file);
        if (!step(kFixedFrameSeconds)) return fail("the window was closed before the capture");
    }
    if (!screenshotWritten_) return fail(screenshotError_);
    return true;
}

}  // namespace engine
