// Test context for drawing: a hidden window with a GL context, the renderer attached to the
// scenario's world, and an offscreen target of a small size. Tests skip when there is no video.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "support/Scenario.h"

struct Pixel {
    int r, g, b, a;
    bool near(engine::Color c, int tolerance = 6) const {
        auto close = [&](int v, float f) {
            return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
        };
        return close(r, c.r) && close(g, c.g) && close(b, c.b);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

class RenderContext {
  public:
    // Null with *reason set when this machine has no video device.
    static std::unique_ptr<RenderContext> open(int width, int height, std::string* reason) {
        if (!videoForTests(reason)) return nullptr;
        auto ctx = std::unique_ptr<RenderContext>(new RenderContext());
        engine::WindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        config.fitToDesktop = false;
        config.vsync = false;
        try {
            ctx->window = std::make_unique<engine::Window>(config);
        } catch (const std::exception& e) {
            *reason = e.what();
            return nullptr;
        }
        ctx->target = std::make_unique<engine::OffscreenTarget>(width, height);
        engine::Screen::setSize(width, height);
        ctx->scenario.world.ensureService<engine::RenderSystem>().attachBackend(
            std::make_unique<engine::GlRenderer>());
        return ctx;
    }

    ~RenderContext() {
        scenario.world.ensureService<engine::RenderSystem>().attachBackend(nullptr);
        target.reset();
        engine::Screen::setSize(720, 1280);
    }

    // Runs frames into the offscreen target, overlay included, and reads the last one back.
    void draw(int frames = 1) {
        target->bind();
        for (int i = 0; i < frames; ++i) {
            scenario.frames(1);
            renderSystem().finishFrame();
        }
        pixels = renderSystem().backend()->readPixels(target->width(), target->height());
        engine::OffscreenTarget::unbind();
    }

    Pixel at(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * target->width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    engine::RenderSystem& renderSystem() {
        return scenario.world.ensureService<engine::RenderSystem>();
    }

    Scenario scenario;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::OffscreenTarget> target;
    std::vector<std::uint8_t> pixels;

    // Without a usable X or Wayland display, SDL's offscreen driver (EGL) still gives a
    // context; a driver chosen in SDL_VIDEODRIVER is left alone.
    static bool videoForTests(std::string* reason) {
        if (engine::Window::videoAvailable(reason)) return true;
        if (std::getenv("SDL_VIDEODRIVER")) return false;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return engine::Window::videoAvailable(reason);
    }

  private:
    RenderContext() = default;
};
