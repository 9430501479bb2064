// Font: TrueType faces (read with stb_truetype) used as one font: each character comes from
// the first face that has it (the game's: DejaVu Sans for Latin, Droid Sans Fallback for CJK),
// and the glyph atlas, one RGBA texture with white glyphs whose alpha is the coverage, so a
// text's colour tints them. Metrics are for a font size of 1 (multiply by the size). Glyphs
// are rasterised on demand at a few pixel sizes; the atlas grows (and, when it is full at its
// largest, starts again) and generation() changes whenever texture coordinates already handed
// out become invalid. Load only the fonts the game ships: the rasteriser trusts them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// Decodes UTF-8; a malformed or truncated sequence yields U+FFFD for its first byte and
// decoding goes on with the next one.
std::vector<char32_t> decodeUtf8(std::string_view text);

// A rasterised glyph: its box relative to the pen on the baseline, in pixels of its bake size
// (y grows downward as in the font), and its place in the atlas (0..1, v down).
struct AtlasGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool empty = true;  // a space: nothing to draw
};

class Font {
  public:
    // The game's font from the asset folder's fonts/ (or the system copies of the same faces).
    // Null (with a logged error) when no face can be read.
    static std::shared_ptr<Font> defaultFont();
    // Faces in order of preference; a face that is missing or not a font is logged and
    // skipped. Null when none loads.
    static std::shared_ptr<Font> load(const std::vector<std::string>& paths);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Of the first face, for size 1 (the size is the height from descent to ascent).
    float ascent() const { return ascent_; }    // positive
    float descent() const { return descent_; }  // negative
    float lineGap() const { return lineGap_; }
    float advance(char32_t codepoint);
    float kerning(char32_t left, char32_t right);  // 0 across faces
    // Whether some face has a glyph for the character.
    bool hasGlyph(char32_t codepoint);

    // The glyph rasterised at bakeSize pixels (added to the atlas if new).
    const AtlasGlyph& glyph(char32_t codepoint, int bakeSize);
    // The size glyphs are rasterised at for a given on-screen pixel size.
    static int bakeSizeFor(float pixelSize);

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    std::uint64_t generation() const { return generation_; }

  private:
    struct Impl;
    struct GlyphRef {
        int face = 0;
        int index = 0;  // 0: the first face's missing-glyph box
    };
    explicit Font(std::unique_ptr<Impl> impl);
    GlyphRef glyphRef(char32_t codepoint);
    bool place(int w, int h, int& x, int& y);
    void resetAtlas(int height);

    std::unique_ptr<Impl> impl_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<char32_t, GlyphRef> refs_;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    std::uint64_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
