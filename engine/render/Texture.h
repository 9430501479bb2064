// Texture: an RGBA8 image the renderer can draw with. Created from pixels on the CPU; the GL
// upload happens lazily on the render thread (the main thread), so headless runs never need GL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture {
  public:
    // pixels: width * height * 4 bytes, rows from the top.
    static std::shared_ptr<Texture> fromRgba(int width, int height,
                                             std::vector<std::uint8_t> pixels, bool smooth = true);
    // A 1 x 1 white texture: draws plain colours.
    static const std::shared_ptr<Texture>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool smooth() const { return smooth_; }
    // Replaces a rectangle of pixels (glyph atlases grow this way); marks the texture for upload.
    void update(int x, int y, int w, int h, const std::uint8_t* rgba);
    std::uint64_t version() const { return version_; }

    Texture(int width, int height, std::vector<std::uint8_t> pixels, bool smooth)
        : width_(width), height_(height), pixels_(std::move(pixels)), smooth_(smooth) {}

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool smooth_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
