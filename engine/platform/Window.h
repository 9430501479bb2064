// Window: the game's SDL window with its GL context (desktop GL 3.3 core; GLES 3.0 on Android).
// Portrait 720 x 1280 by default, scaled down with its aspect kept until it fits the desktop,
// resizable and high-DPI aware: the drawable size in pixels is what Screen reports.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
    int width = 720;
    int height = 1280;
    std::string title = "Laneclash";
    bool hidden = false;       // tests and captures can draw without showing anything
    bool fitToDesktop = true;  // shrink (keeping the aspect) when the desktop is smaller
    bool vsync = true;
};

class Window {
  public:
    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    explicit Window(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the drawable size and passes it to Screen; call after a resize.
    void refreshSize();
    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window unit (SDL's mouse coordinates are in window units).
    float pixelScaleX() const;
    float pixelScaleY() const;

    void swap();
    void toggleFullscreen();
    void minimize();  // the desktop's form of sending the game to the background
    bool fullscreen() const;
    // Whether the swap waits for the display (when it does not, the loop paces itself).
    bool vsync() const;

    // True when SDL can open a window on a display here (or on the driver SDL_VIDEODRIVER names);
    // *reason says why not.
    static bool videoAvailable(std::string* reason = nullptr);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
