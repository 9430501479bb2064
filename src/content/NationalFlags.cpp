// National flags from three patterns: bands, a Nordic cross and a disc on a field.
#include "content/NationalFlags.h"

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace {
// Paints small flag pictures in memory and returns them as sprites in a fixed order. Crosses and
// discs are drawn on a Canvas, filled first and painted over, then turned into a texture; bands
// come straight from the engine's stripes. Both ways use this one size, so the flags are
// interchangeable on a plate.
constexpr int kWidth = 48;
constexpr int kHeight = 32;
using engine::Color;

struct Canvas {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight * 4);

    void set(int x, int y, Color c) {
        // Rows follow each other, four bytes a pixel: (14, 12) starts at (12 * 48 + 14) * 4 =
        // 2360. Nothing checks the range, so callers must stay inside the picture.
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        // Adding 0.5 rounds to the nearest byte where the cast alone would cut down. Channels must
        // lie between 0 and 1.
        p[0] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
        p[1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
        p[2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
        p[3] = 255;
    }
    void fill(Color c) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                set(x, y, c);
    }
    // Moves the pixels out, so a canvas gives one sprite and must not be drawn on afterwards.
    engine::Sprite sprite() {
        return engine::Sprite::fromTexture(
            engine::Texture::fromRgba(kWidth, kHeight, std::move(pixels)));
    }
};

// A cross whose upright stands left of centre, as on the Nordic flags.
engine::Sprite NordicCross(Color field, Color cross) {
    Canvas c;
    c.fill(field);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((x >= 14 && x < 22) || (y >= 12 && y < 20)) c.set(x, y, cross);
    return c.sprite();
}

engine::Sprite Disc(Color field, Color disc, float radius) {
    Canvas c;
    c.fill(field);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Measured from the pixel's centre, so columns 23 and 24 give -0.5 and 0.5 and the
            // disc comes out symmetrical.
            float dx = x + 0.5f - kWidth / 2.0f;
            float dy = y + 0.5f - kHeight / 2.0f;
            if (dx * dx + dy * dy <= radius * radius) c.set(x, y, disc);
        }
    }
    return c.sprite();
}

engine::Sprite Bands(std::vector<Color> colors, bool horizontal) {
    // With horizontal false the bands stand side by side, as for France; with true they lie on top
    // of each other.
    return engine::Sprite::stripes(colors, horizontal, kWidth, kHeight);
}
}  // namespace

std::vector<engine::Sprite> MakeNationalFlags() {
    const Color white = Color::rgb255(250, 250, 250);
    const Color red = Color::rgb255(206, 17, 38);
    const Color blue = Color::rgb255(0, 56, 147);
    const Color green = Color::rgb255(0, 140, 69);
    const Color gold = Color::rgb255(255, 206, 0);
    const Color black = Color::rgb255(20, 20, 20);
    const Color orange = Color::rgb255(255, 130, 0);
    const Color sky = Color::rgb255(0, 91, 187);
    // The order matters, as flags are picked by position: add new ones at the end.
    return {
        Bands({blue, white, red}, false),               // France
        Bands({black, red, gold}, true),                // Germany
        NordicCross(Color::rgb255(0, 106, 167), gold),  // Sweden: the player's
        Bands({green, white, red}, false),              // Italy
        Disc(white, Color::rgb255(188, 0, 45), 9.5f),   // Japan
        Bands({Color::rgb255(174, 28, 40), white, Color::rgb255(33, 70, 139)},
              true),                                    // Netherlands
        Bands({green, white, orange}, false),           // Ireland
        NordicCross(white, Color::rgb255(0, 47, 108)),  // Finland
        Bands({white, red}, true),                      // Poland
        Bands({red, white, red}, true),                 // Austria
        Bands({sky, gold}, true),                       // Ukraine
        Bands({green, white, green}, false),            // Nigeria
    };
}
