// Texture creation and partial updates (CPU side; the renderer uploads on version change).
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, std::vector<std::uint8_t> pixels,
                                           bool smooth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("texture pixels must be width * height * 4 bytes");
    return std::make_shared<Texture>(width, height, std::move(pixels), smooth);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> texture =
        fromRgba(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, false);
    return texture;
}

void Texture::update(int x, int y, int w, int h, const std::uint8_t* rgba) {
    // Clip to the texture: a glyph at the atlas edge must not write past the pixels.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x0 >= x1 || y0 >= y1 || !rgba) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src = rgba + (static_cast<std::size_t>(row - y) * w + (x0 - x)) * 4;
        std::uint8_t* dst = pixels_.data() + (static_cast<std::size_t>(row) * width_ + x0) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
    }
    ++version_;
}

}  // namespace engine
