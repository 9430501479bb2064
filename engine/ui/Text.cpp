// Text: line breaking, alignment and glyph quads from the font's atlas.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {
// Turns a string into positioned glyph quads. setText() decodes it into chars_, and the later
// steps index those code points, not bytes. breakLines() cuts them into ranges with widths and
// serves both the preferred sizes and the mesh, so measured and drawn text break by the same
// rules. populateMesh() then aligns the lines and adds a quad for each visible glyph. Setters mark
// the graphic dirty, while meshOutOfDate() catches what they cannot see: a changed atlas or screen
// scale.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A text sized to its preferred width must not wrap through rounding.
constexpr float kWrapTolerance = 0.01f;

bool isSpace(char32_t c) {
    // The no-break space U+00A0 is not listed, so it offers no break point.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
}  // namespace

Text::Text() : font_(Font::defaultFont()) {}

void Text::setText(std::string text) {
    // Setting the same text again costs no decoding and no rebuild, so callers may set it every
    // frame.
    if (text == text_) return;
    text_ = std::move(text);
    chars_ = decodeUtf8(text_);
    setVerticesDirty();
}

void Text::setFontSize(float size) {
    fontSize_ = std::max(size, 0.0f);
    setVerticesDirty();
}

void Text::setAlignment(TextAnchor a) {
    alignment_ = a;
    setVerticesDirty();
}

void Text::setWrap(bool on) {
    wrap_ = on;
    setVerticesDirty();
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    setVerticesDirty();
}

void Text::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    setMaterialDirty();
}

float Text::fontScale() const {
    return font_ ? fontSize_ : 0.0f;  // font metrics are for size 1
}

float Text::lineHeight() const {
    if (!font_) return 0.0f;
    // Descent is subtracted, so it is taken as negative. Ascent 0.8, descent -0.2 and gap 0.1 at
    // size 20 with spacing 1 give 22.
    return (font_->ascent() - font_->descent() + font_->lineGap()) * fontScale() * lineSpacing_;
}

float Text::measure(std::size_t from, std::size_t to) {
    // Trailing spaces do not count, so they shift neither centred nor right-aligned lines. A range
    // of only spaces measures 0.
    while (to > from && isSpace(chars_[to - 1]))
        --to;
    float width = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        width += font_->advance(chars_[i]);
        // The first character gets no kerning, since its left neighbour is on another line.
        if (i > from) width += font_->kerning(chars_[i - 1], chars_[i]);
    }
    return width * fontScale();
}

std::vector<Text::Line> Text::breakLines(float maxWidth) {
    std::vector<Line> lines;
    if (!font_) return lines;
    float scale = fontScale();
    auto push = [&](std::size_t from, std::size_t to) {
        Line line;
        line.firstChar = from;
        line.charCount = to - from;
        // Holds the width for now; populateMesh() replaces it with the right edge.
        line.right = measure(from, to);
        lines.push_back(line);
    };
    // breakEnd is where the line would stop and breakNext where the next would start. They differ
    // at a space, which belongs to neither line.
    std::size_t lineStart = 0, breakEnd = kNone, breakNext = kNone;
    float pen = 0.0f;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        char32_t c = chars_[i];
        if (c == U'\n') {
            push(lineStart, i);
            lineStart = i + 1;
            pen = 0.0f;
            breakEnd = breakNext = kNone;
            continue;
        }
        float adv = font_->advance(c) * scale;
        if (i > lineStart) adv += font_->kerning(chars_[i - 1], c) * scale;
        // A negative maxWidth turns wrapping off. A line keeps at least one character however
        // narrow the width, so the loop moves on, and a space may overhang because measure()
        // ignores it.
        if (maxWidth >= 0.0f && i > lineStart && pen + adv > maxWidth + kWrapTolerance &&
            !isSpace(c)) {
            // Breaks right before this character if it permits that, or if the line offers no
            // earlier break, which splits a long word.
            if (breaksAnywhere(c) || breakNext == kNone || breakNext <= lineStart) {
                breakEnd = breakNext = i;
            }
            push(lineStart, breakEnd);
            // Goes back to the last break. With 10 units per character and a width of 40, "ab cd"
            // overflows at "d": "ab" is pushed, the new line starts at "c" and pen becomes 10
            // before "d" is added.
            lineStart = breakNext;
            while (lineStart < i && isSpace(chars_[lineStart]))
                ++lineStart;
            pen = lineStart < i ? measure(lineStart, i) : 0.0f;
            breakEnd = breakNext = kNone;
            // Computed again because the character may now start a line, where kerning does not
            // apply.
            adv = font_->advance(c) * scale;
            if (i > lineStart) adv += font_->kerning(chars_[i - 1], c) * scale;
        }
        pen += adv;
        // Comes before breaksAnywhere() because U+3000 satisfies both tests and has to be handled
        // as a space here.
        if (isSpace(c)) {
            breakEnd = i;
            breakNext = i + 1;
        } else if (breaksAnywhere(c)) {
            breakEnd = breakNext = i + 1;
        } else if (i + 1 < chars_.size() && breaksAnywhere(chars_[i + 1])) {
            breakEnd = breakNext = i + 1;
        }
    }
    // Runs even for empty text, which therefore counts as one line, as does the empty rest after a
    // final newline.
    push(lineStart, chars_.size());
    return lines;
}

float Text::preferredWidth() {
    float widest = 0.0f;
    for (const Line& line : breakLines(-1.0f))
        widest = std::max(widest, line.right);
    return widest;
}

float Text::preferredHeight() {
    // Uses the width from the last layout pass, so the result is only as current as that pass.
    return preferredHeightForWidth(rectTransform().size().x);
}

float Text::preferredHeightForWidth(float width) {
    return static_cast<float>(breakLines(wrap_ ? width : -1.0f).size()) * lineHeight();
}

bool Text::meshOutOfDate(const MeshContext& built, const MeshContext& now) const {
    if (!font_) return false;
    // A scale change that leads to the same bake size needs no new mesh, as the quads are in local
    // units.
    return font_->generation() != fontGeneration_ ||
           Font::bakeSizeFor(fontSize_ * built.pixelsPerUnit) !=
               Font::bakeSizeFor(fontSize_ * now.pixelsPerUnit);
}

void Text::populateMesh(UiMesh& mesh, const MeshContext& context) {
    lines_.clear();
    if (!font_ || fontSize_ <= 0.0f) return;
    const UiRect& r = context.rect;
    lines_ = breakLines(wrap_ ? r.size().x : -1.0f);

    float scale = fontScale();
    float height = lineHeight();
    float block = height * static_cast<float>(lines_.size());
    // Relies on TextAnchor running left, centre, right within upper, middle, lower: value 5 gives
    // column 2 and row 1, right-aligned in the middle.
    int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    // The top edge of the whole block. Two lines of height 20 centred on y = 50 give 50 + 20 = 70,
    // so the second line's top is at 50.
    float top = row == 0 ? r.max.y : row == 1 ? r.center().y + block * 0.5f : r.min.y + block;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        float width = line.right;
        line.left = column == 0   ? r.min.x
                    : column == 1 ? r.center().x - width * 0.5f
                                  : r.max.x - width;
        line.right = line.left + width;
        line.baseline = top - static_cast<float>(i) * height - font_->ascent() * scale;
    }

    int bake = Font::bakeSizeFor(fontSize_ * context.pixelsPerUnit);
    // Converts baked glyph pixels to local units: with font size 20 and a bake size of 40, k is
    // 0.5.
    float k = fontSize_ / static_cast<float>(bake);
    // A glyph added mid-build may grow or restart the atlas; build again once if it did.
    for (int attempt = 0; attempt < 2; ++attempt) {
        mesh.clear();
        // Read before any glyph is requested, so a change during the loop shows that earlier quads
        // may hold outdated atlas coordinates.
        std::uint64_t generation = font_->generation();
        for (const Line& line : lines_) {
            float pen = line.left;
            for (std::size_t c = line.firstChar; c < line.firstChar + line.charCount; ++c) {
                char32_t cp = chars_[c];
                if (c > line.firstChar) pen += font_->kerning(chars_[c - 1], cp) * scale;
                const AtlasGlyph& g = font_->glyph(cp, bake);
                if (!g.empty) {
                    // Glyph boxes measure y downwards from the baseline while the mesh's y goes
                    // up, so y1 gives the first corner and y0 the second.
                    mesh.addRect({pen + g.x0 * k, line.baseline - g.y1 * k},
                                 {pen + g.x1 * k, line.baseline - g.y0 * k}, {g.u0, g.v0},
                                 {g.u1, g.v1}, Color::white(), font_->atlas());
                }
                // The advance is added for empty glyphs too; without it spaces would have no
                // width.
                pen += font_->advance(cp) * scale;
            }
        }
        fontGeneration_ = font_->generation();
        if (fontGeneration_ == generation) break;
    }
}

}  // namespace engine
