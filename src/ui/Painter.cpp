// Painter: the blend of one shape over the picture, the shapes' distances, and the sprite.
#include "ui/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

using engine::Color;

// Each pixel takes four floats, zero-filled by the vector, so the picture starts fully
// transparent.
Painter::Painter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {}

// Shapes are blended in call order, so a later one covers an earlier one.
void Painter::paint(const Shape& shape, Color color) {
    // The shape's box is rounded outwards and clipped to the picture, which keeps the index below
    // in range for shapes that hang over an edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.right)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bottom)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d =
                shape.distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage falls linearly across the edge: a distance of -0.5 gives 1, 0 gives 0.5 and
            // 0.5 gives 0.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
            // Skipping empty coverage also keeps out above zero for the divisions below.
            if (a <= 0.0f) continue;
            float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            // Colours are stored without alpha multiplied in, hence the division by out. Alpha 0.5
            // over an empty pixel gives keep 0 and out 0.5, so the shape's colour stays undimmed.
            const float out = a + p[3] * (1.0f - a);
            const float keep = p[3] * (1.0f - a);
            p[0] = (color.r * a + p[0] * keep) / out;
            p[1] = (color.g * a + p[1] * keep) / out;
            p[2] = (color.b * a + p[2] * keep) / out;
            p[3] = out;
        }
    }
}

engine::Sprite Painter::sprite() const {
    std::vector<std::uint8_t> bytes(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), bytes.begin(), Color::toByte);
    return engine::Sprite::fromTexture(
        engine::Texture::fromRgba(width_, height_, std::move(bytes), true));
}

Painter::Shape Painter::Box(float cx, float cy, float halfW, float halfH, float radius) {
    return Around(
        [=](float x, float y) {
            // Measures to a box shrunk by the radius, then subtracts the radius to round the
            // corners. With half sizes 10 and radius 4, a point 12 right of the centre has qx 6
            // and qy -6, giving 6 - 4 = 2 pixels outside.
            const float qx = std::fabs(x - cx) - (halfW - radius);
            const float qy = std::fabs(y - cy) - (halfH - radius);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        cx, cy, halfW, halfH);
}

Painter::Shape Painter::Disc(float cx, float cy, float radius) {
    return Around(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            return std::sqrt(dx * dx + dy * dy) - radius;
        },
        cx, cy, radius, radius);
}

Painter::Shape Painter::TurnedBox(float cx, float cy, float halfW, float halfH, float radius,
                                  float angle) {
    const Shape box = Box(0, 0, halfW, halfH, radius);
    const float c = std::cos(angle), s = std::sin(angle);
    // Half the diagonal bounds the box at any angle: half sizes 3 and 4 reach 5.
    const float reach = std::sqrt(halfW * halfW + halfH * halfH);
    return Around(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Turns the point back by the angle instead of turning the box, so the upright
            // distance can be reused.
            return box.distance(c * dx + s * dy, -s * dx + c * dy);
        },
        cx, cy, reach, reach);
}

Painter::Shape Painter::Around(std::function<float(float, float)> distance, float cx, float cy,
                               float reachX, float reachY) {
    return {std::move(distance), cx - reachX - 1, cy - reachY - 1, cx + reachX + 1,
            cy + reachY + 1};
}
