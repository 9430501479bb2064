// Sprite: procedural pictures (rounded rectangles, circles, stripes) as textures.
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Signed distance (pixels) from a point to a rounded rectangle centred at the origin.
float roundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
    // Measured from the centre of the corner's circle, with fabs folding all four corners into
    // one.
    float qx = std::fabs(px) - (halfW - radius);
    float qy = std::fabs(py) - (halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root covers points outside, the min term those inside. For a 20 x 20 square with radius
    // 4, point (10, 0) gives q = (4, -6) and 4 + 0 - 4 = 0, on the edge; the centre gives 0 - 6 -
    // 4 = -10.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::shared_ptr<Texture> paintShape(int width, int height, float radius, Color fill) {
    // The cast comes first so that the product is computed in size_t rather than int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    float halfW = 0.5f * width, halfH = 0.5f * height;
    const std::uint8_t r = Color::toByte(fill.r), g = Color::toByte(fill.g),
                       b = Color::toByte(fill.b);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Adding 0.5 samples the middle of the pixel, and subtracting the half size moves the
            // origin to the picture's centre.
            float d = roundedRectDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, radius);
            // The edge fades over one pixel: distance -0.5 or less is full, 0 is half and 0.5 or
            // more is empty.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // Only alpha fades. The colour is the same in transparent pixels, so smoothing between
            // neighbours brings in no other colour at the rim.
            p[3] = Color::toByte(fill.a * coverage);
        }
    }
    return Texture::fromRgba(width, height, std::move(pixels), true);
}

// Shapes of the same size, radius and colour are one picture, made once and shared while
// anything shows it: an interface repeats its panels and rows many times over.
Sprite shape(int width, int height, float radius, Color fill) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Limits are applied before the key is built, so requests that paint the same picture share
    // it: 20 x 20 with radius 50 and with radius 10 both become 10.
    radius = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
    using Key = std::tuple<int, int, float, float, float, float, float>;
    // Weak pointers let a texture go once no sprite holds it; the map alone does not keep it
    // alive.
    static std::map<Key, std::weak_ptr<Texture>> made;
    const Key key{width, height, radius, fill.r, fill.g, fill.b, fill.a};
    if (auto it = made.find(key); it != made.end()) {
        // lock() both tests the entry and holds the texture, so it cannot vanish before the sprite
        // has it.
        if (std::shared_ptr<Texture> shown = it->second.lock()) return Sprite::fromTexture(shown);
    }
    // Dead entries are swept only when a new picture has to be painted, so hits stay cheap and the
    // map does not grow without end.
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<Texture> texture = paintShape(width, height, radius, fill);
    made[key] = texture;
    return Sprite::fromTexture(std::move(texture));
}

}  // namespace

Sprite Sprite::fromTexture(std::shared_ptr<Texture> texture) {
    Sprite s;
    s.texture = std::move(texture);
    return s;
}

Sprite Sprite::roundedRect(int width, int height, int radius, Color fill) {
    Sprite s = shape(width, height, static_cast<float>(radius), fill);
    // shape() limits its own copy of the radius, so the border needs the same limit here. A 20 x
    // 10 picture with radius 8 gets 5, and the top and bottom borders then just meet instead of
    // overlapping.
    auto r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    s.border = {r, r, r, r};
    return s;
}

Sprite Sprite::circle(int diameter, Color fill) {
    // A radius of half the side leaves no straight edge, which makes the square a circle.
    return shape(diameter, diameter, 0.5f * static_cast<float>(diameter), fill);
}

Sprite Sprite::stripes(const std::vector<Color>& bands, bool horizontalBands, int width,
                       int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    std::size_t n = std::max<std::size_t>(bands.size(), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing spreads the remainder and keeps the index below n. With
            // 3 bands over 32 rows, rows 0-10 give 0, 11-21 give 1 and 22-31 give 2.
            std::size_t band = horizontalBands ? static_cast<std::size_t>(y) * n / height
                                               : static_cast<std::size_t>(x) * n / width;
            // With no bands n is still 1, but there is nothing to index, so the picture is plain
            // white.
            Color c = bands.empty() ? Color::white() : bands[band];
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = Color::toByte(c.r);
            p[1] = Color::toByte(c.g);
            p[2] = Color::toByte(c.b);
            p[3] = Color::toByte(c.a);
        }
    }
    // Nearest sampling keeps the band edges sharp when the small picture is stretched.
    return fromTexture(Texture::fromRgba(width, height, std::move(pixels), false));
}

}  // namespace engine
