// OffscreenTarget: a GL framebuffer with colour and depth that drawing can be pointed at
// instead of the window (tests, captures). Needs a current GL context for its whole life.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class OffscreenTarget {
  public:
    // Throws std::runtime_error when the framebuffer cannot be made complete.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Later drawing goes here until unbind(), which returns to the window's framebuffer.
    void bind() const;
    static void unbind();

  private:
    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine
