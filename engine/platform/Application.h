// Application: the windowed game loop. It opens the window, attaches the GL renderer to the
// world's render system and runs frames: SDL events into InputSystem, World::runFrame with
// the measured frame time (capped), the overlay and interface, the swap. F11 toggles
// fullscreen, F12 writes a screenshot to the data folder, F3 toggles the debug overlay.
// Destroy the application before its world.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

class World;

class Application {
  public:
    // A long frame (a stall, a breakpoint) counts as this much real time.
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Frames are paced to at most this rate when the swap does not wait for the display.
    static constexpr float kMinFrameSeconds = 1.0f / 60.0f;
    static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

    // Throws std::runtime_error when the window, context or shaders cannot be made.
    explicit Application(World& world, const WindowConfig& config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the window closes, requestQuit(), or keepRunning(frames run so far) is false.
    void run(const std::function<bool(std::int64_t framesRun)>& keepRunning = {});
    // One frame that took frameSeconds; false once quitting was asked for.
    bool step(float frameSeconds);
    // Renders `frames` frames of kFixedFrameSeconds (the same run every time), then writes the
    // last one to a PNG file. False with the reason in *error when it cannot.
    bool captureAfterFrames(const std::string& file, int frames, std::string* error);
    // The frame being drawn is written to the file before it is shown.
    void requestScreenshot(std::string file);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    Window& window() { return *window_; }
    // Wall time from the constructor's start to the first frame on screen (0 before it).
    double secondsToFirstFrame() const { return firstFrameSeconds_; }

  private:
    struct Haptics;

    void pumpEvents();
    void writePendingScreenshot();

    World& world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Haptics> haptics_;
    std::string pendingScreenshot_;
    std::string screenshotError_;
    bool screenshotWritten_ = false;
    bool quit_ = false;
    std::uint64_t startCounter_ = 0;
    double firstFrameSeconds_ = 0.0;
};

}  // namespace engine
