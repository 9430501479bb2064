// Sprite: a picture for an image (a texture and the part of it to show), and makers for the
// procedural pictures the interface uses in place of artwork: rounded rectangles, circles and
// flag-like stripes. Pictures are white-on-transparent unless given colours, so an image's
// colour tints them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture;

// Edges of a sprite, in its pixels, that a sliced image keeps unstretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec2 uvMin{0, 0};  // top-left
    Vec2 uvMax{1, 1};  // bottom-right
    SpriteBorder border;

    explicit operator bool() const { return texture != nullptr; }

    static Sprite fromTexture(std::shared_ptr<Texture> texture);
    // A rectangle of width x height pixels with corners of the given radius, antialiased; its
    // border is the radius, so a sliced image keeps the corners round at any size.
    static Sprite roundedRect(int width, int height, int radius, Color fill = Color::white());
    static Sprite circle(int diameter, Color fill = Color::white());
    // Equal bands of the colours: left to right, or top to bottom when horizontalBands.
    static Sprite stripes(const std::vector<Color>& bands, bool horizontalBands = false,
                          int width = 48, int height = 32);
};

}  // namespace engine
