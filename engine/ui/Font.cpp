// Font: stb_truetype font loading, metrics, and the glyph atlas.
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Turns UTF-8 text into code points, and code points into metrics and atlas glyphs. load parses
// the font files, and glyphRef settles once per character which face supplies it; advance, kerning
// and glyph all build on that choice. On a cache miss glyph has place reserve a cell, uploads the
// coverage there and stores the result by character and bake size. place may enlarge or restart
// the texture, which rescales or drops the stored glyphs and raises generation_, so callers must
// compare generation() before they reuse texture coordinates.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasFirstHeight = 256;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kGlyphPadding = 1;
constexpr char32_t kReplacement = 0xFFFD;
// The game's faces, in order of preference, and where the system keeps the same files.
constexpr std::pair<const char*, const char*> kDefaultFaces[] = {
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {"DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/"},
};
}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    // The smallest code point that needs 0, 1, 2 or 3 continuation bytes. Anything lower is an
    // overlong form and is rejected: C0 80 decodes to 0, which is below 0x80.
    static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // A stray continuation byte or an impossible lead byte gives 0, which makes valid false
        // and sends it to the replacement branch.
        int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
        bool valid = extra > 0 && i + extra < n;
        // The mask keeps the lead byte's 5, 4 or 3 payload bits. For C3 A9, extra is 1, C3 & 1F is
        // 3, and 3 << 6 | 29 gives E9.
        char32_t cp = b & (0x3F >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skipping a single byte keeps a good character that follows a broken sequence: E2 82
            // 41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

struct Font::Impl {
    struct Face {
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        float unitScale = 1.0f;  // font units to size 1
    };
    std::vector<Face> faces;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // Needs at least one face; load returns null before it would construct a font without any.
    // Line metrics come from this face alone, even for glyphs taken from another.
    Impl::Face& first = impl_->faces.front();
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&first.info, &a, &d, &g);
    ascent_ = static_cast<float>(a) * first.unitScale;
    descent_ = static_cast<float>(d) * first.unitScale;
    lineGap_ = static_cast<float>(g) * first.unitScale;
    resetAtlas(kAtlasFirstHeight);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::vector<std::string>& paths) {
    auto impl = std::make_unique<Impl>();
    for (const std::string& path : paths) {
        std::optional<std::string> bytes = FileIO::read(path);
        if (!bytes) {
            Log::error("font not found: " + path);
            continue;
        }
        Impl::Face face;
        // Copied as one block: the faces are megabytes, and char to unsigned char element by
        // element cost more than all the rest of loading them.
        face.data.resize(bytes->size());
        if (!bytes->empty()) std::memcpy(face.data.data(), bytes->data(), bytes->size());
        // An empty buffer gets -1 here because its data pointer may be null and there is no header
        // to parse.
        int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
            Log::error("not a TrueType font: " + path);
            continue;
        }
        // This is 1 / (ascent - descent) in font units. With an ascent of 1900 and a descent of
        // -500 it is 1/2400, so an advance of 1200 units becomes 0.5.
        face.unitScale = stbtt_ScaleForPixelHeight(&face.info, 1.0f);
        // The fontinfo points into data; moving the vector keeps its buffer where it is.
        impl->faces.push_back(std::move(face));
    }
    if (impl->faces.empty()) return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> font;
    // Only a successful load is kept; after a failure the pointer is still null and the next call
    // tries again.
    if (font) return font;
    std::vector<std::string> paths;
    for (const auto& [file, systemFolder] : kDefaultFaces) {
        std::string shipped = AppPaths::assetFolder() + "/fonts/" + file;
        paths.push_back(FileIO::exists(shipped) ? shipped : systemFolder + std::string(file));
    }
    font = load(paths);
    return font;
}

Font::GlyphRef Font::glyphRef(char32_t codepoint) {
    auto it = refs_.find(codepoint);
    if (it != refs_.end()) return it->second;
    // Stays {0, 0} when no face has the character, so it is measured and drawn as the first face's
    // missing glyph. That outcome is cached too, which spares a repeated search through the faces.
    GlyphRef ref;
    for (std::size_t f = 0; f < impl_->faces.size(); ++f) {
        int index = stbtt_FindGlyphIndex(&impl_->faces[f].info, static_cast<int>(codepoint));
        if (index != 0) {
            ref = {static_cast<int>(f), index};
            break;
        }
    }
    refs_.emplace(codepoint, ref);
    return ref;
}

bool Font::hasGlyph(char32_t codepoint) {
    return glyphRef(codepoint).index != 0;
}

float Font::advance(char32_t codepoint) {
    auto it = advances_.find(codepoint);
    if (it != advances_.end()) return it->second;
    GlyphRef ref = glyphRef(codepoint);
    const Impl::Face& face = impl_->faces[static_cast<std::size_t>(ref.face)];
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face.info, ref.index, &adv, &lsb);
    float value = static_cast<float>(adv) * face.unitScale;
    advances_.emplace(codepoint, value);
    return value;
}

float Font::kerning(char32_t left, char32_t right) {
    GlyphRef l = glyphRef(left), r = glyphRef(right);
    // Glyph indices mean something only within their own face, so a pair from two faces has no
    // kerning entry to look up.
    if (l.face != r.face) return 0.0f;
    const Impl::Face& face = impl_->faces[static_cast<std::size_t>(l.face)];
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, l.index, r.index)) *
           face.unitScale;
}

int Font::bakeSizeFor(float pixelSize) {
    // Rounds up to a multiple of 8, so nearby sizes share one set of glyphs and are scaled down
    // rather than up: 17 becomes 24. Above 128 the glyphs are enlarged instead.
    int size = static_cast<int>(std::ceil(pixelSize / 8.0f)) * 8;
    return std::clamp(size, 8, 128);
}

void Font::resetAtlas(int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
    // Unused texels are white with zero alpha, so sampling across a glyph's edge changes only the
    // alpha and brings in no dark colour.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    atlas_ = Texture::fromRgba(kAtlasWidth, height, std::move(pixels), true);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Shelf packing; grows the atlas downward, or starts it again when it is full at its largest.
bool Font::place(int w, int h, int& x, int& y) {
    if (w > kAtlasWidth || h > kAtlasMaxHeight) return false;
    // The row is full: the next shelf starts below the tallest cell of this one.
    if (shelfX_ + w > kAtlasWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > atlas_->height()) {
        int oldHeight = atlas_->height();
        if (oldHeight >= kAtlasMaxHeight) {
            resetAtlas(kAtlasMaxHeight);
        } else {
            int newHeight = std::min(oldHeight * 2, kAtlasMaxHeight);
            // One doubling may not be enough: with shelfY_ 200 and h 600, a 256 high atlas goes
            // past 512 to 1024.
            while (shelfY_ + h > newHeight && newHeight < kAtlasMaxHeight)
                newHeight = std::min(newHeight * 2, kAtlasMaxHeight);
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasWidth) * newHeight * 4,
                                             0);
            // The width never changes, so a plain copy leaves each glyph at its old texel position
            // in the taller image.
            std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), pixels.begin());
            for (std::size_t i = atlas_->pixels().size(); i < pixels.size(); i += 4)
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            atlas_ = Texture::fromRgba(kAtlasWidth, newHeight, std::move(pixels), true);
            float ratio = static_cast<float>(oldHeight) / static_cast<float>(newHeight);
            // u depends on the width and stays valid, but v is a fraction of the height: growing
            // from 256 to 512 turns 0.5 into 0.25.
            for (auto& [key, g] : glyphs_) {
                g.v0 *= ratio;
                g.v1 *= ratio;
            }
            ++generation_;
        }
        if (shelfY_ + h > atlas_->height()) return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const AtlasGlyph& Font::glyph(char32_t codepoint, int bakeSize) {
    // The bake size takes the low 8 bits, so it must stay below 256 to keep keys distinct;
    // bakeSizeFor returns at most 128.
    std::uint64_t key =
        (static_cast<std::uint64_t>(codepoint) << 8) | static_cast<std::uint64_t>(bakeSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    GlyphRef ref = glyphRef(codepoint);
    const Impl::Face& face = impl_->faces[static_cast<std::size_t>(ref.face)];
    float scale = face.unitScale * static_cast<float>(bakeSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, ref.index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    // The cell is one texel larger on each side than the bitmap, which keeps filtering from
    // picking up a neighbour. A space has an empty box, so it takes no room in the atlas.
    if (w > 0 && h > 0 && place(w + 2 * kGlyphPadding, h + 2 * kGlyphPadding, ax, ay)) {
        std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&face.info, coverage.data(), w, h, w, scale, scale, ref.index);
        std::vector<std::uint8_t> rgba(coverage.size() * 4);
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = coverage[i];
        }
        atlas_->update(ax + kGlyphPadding, ay + kGlyphPadding, w, h, rgba.data());
        // Read the size only after place, which may have replaced the atlas with a taller one.
        auto fw = static_cast<float>(atlas_->width()), fh = static_cast<float>(atlas_->height());
        g.x0 = static_cast<float>(x0);
        g.y0 = static_cast<float>(y0);
        g.x1 = static_cast<float>(x1);
        g.y1 = static_cast<float>(y1);
        g.u0 = static_cast<float>(ax + kGlyphPadding) / fw;
        g.v0 = static_cast<float>(ay + kGlyphPadding) / fh;
        g.u1 = static_cast<float>(ax + kGlyphPadding + w) / fw;
        g.v1 = static_cast<float>(ay + kGlyphPadding + h) / fh;
        g.empty = false;
    }
    // Stored last because place may clear glyphs_. The reference survives later insertions, but
    // not an atlas restart, so don't hold it across further glyph calls.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
