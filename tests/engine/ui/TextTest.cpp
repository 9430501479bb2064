// Text: UTF-8 decoding, Latin and CJK glyphs from the font, alignment, wrapping.
#include <gtest/gtest.h>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// Each label test builds a text component in a headless UiScene, advances a frame so that layout
// and drawing run, and then compares two results: the line metrics kept by the component and the
// quads handed to Batch2D. Properties are set before the frame, because the tests read lines() and
// drawn() only after it. The remaining tests call the UTF-8 decoder and the font directly. Label
// and font tests meet in the default font, whose atlas texture the drawn quads must reference.
struct TextScene : UiScene {
    Text* text = nullptr;
    RectTransform* rect = nullptr;
    explicit TextScene(const std::string& s, Vec2 size = {400, 200}) {
        // With anchor and pivot at the canvas's bottom-left corner, the default size gives a
        // rectangle from (100, 100) to (500, 300).
        rect = &element("Label", nullptr, {0, 0}, {100, 100}, size);
        text = rect->gameObject().addComponent<Text>();
        text->setText(s);
        text->setFontSize(40);
    }
};

}  // namespace

TEST(Utf8, DecodesMultiByteCharactersAndReplacesMalformedBytes) {
    // The input holds one sequence of each length from one to four bytes. For example C3 A9 gives
    // (0x03 << 6) | 0x29 = 0xE9.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE6\xAD\xA3\xF0\x9F\x9A\x97"),
              (std::vector<char32_t>{U'A', 0xE9, 0x6B63, 0x1F697}));
    // A lone continuation byte, a truncated sequence at the end, an overlong form.
    EXPECT_EQ(decodeUtf8("\x80"
                         "a\xC0\xAF"
                         "b\xE6\xAD"),
              (std::vector<char32_t>{0xFFFD, U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
}

TEST(Text, ACjkLabelLaysOutWithRealGlyphs) {
    ASSERT_NE(Font::defaultFont(), nullptr);
    TextScene ui("正在解压文件:");
    ui.text->setWrap(false);
    ui.frames(1);

    ASSERT_EQ(ui.text->lines().size(), 1u);
    const Text::Line& line = ui.text->lines()[0];
    // The bound is looser than the font size of 40: six glyphs must pass 180, while full-width
    // ones would reach about 240.
    EXPECT_GT(line.right - line.left, 6 * 30.0f);  // six ideographs of about the font size
    // One quad per character: six ideographs and the colon.
    ASSERT_EQ(ui.drawn().size(), 7u);
    for (const Quad2D& q : ui.drawn()) {
        EXPECT_EQ(q.texture, Font::defaultFont()->atlas());
        // Corners 0 and 2 are diagonal opposites, lower left and upper right, so both differences
        // must be positive for a glyph with a visible area.
        EXPECT_GT(q.corners[2].x, q.corners[0].x);
        EXPECT_GT(q.corners[2].y, q.corners[0].y);
    }
    // The atlas holds the glyph pixels: some coverage where the first glyph was placed.
    const Quad2D& first = ui.drawn()[0];
    const Texture& atlas = *first.texture;
    // One pixel column through the middle of the glyph is sampled, over its whole height.
    int x = static_cast<int>((first.uv[0].x + first.uv[2].x) * 0.5f * atlas.width());
    // Corner 2 is the upper one on screen but has the smaller v, since atlas rows count downwards;
    // hence top comes from uv[2] and bottom from uv[0].
    int top = static_cast<int>(first.uv[2].y * atlas.height());
    int bottom = static_cast<int>(first.uv[0].y * atlas.height());
    int covered = 0;
    for (int y = top; y < bottom; ++y)
        covered += atlas.pixels()[(static_cast<std::size_t>(y) * atlas.width() + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 0);
}

namespace {
// The expected column and row are spelled out beside the anchor, so the test does not depend on
// the enum's numeric values.
struct AlignCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};
class TextAlignment : public ::testing::TestWithParam<AlignCase> {};
}  // namespace

TEST_P(TextAlignment, LinesSitAtTheRequestedEdges) {
    const AlignCase c = GetParam();
    TextScene ui("Lane clash");
    ui.text->setAlignment(c.anchor);
    ui.frames(1);

    ASSERT_EQ(ui.text->lines().size(), 1u);
    const Text::Line& line = ui.text->lines()[0];
    // Line edges are compared in the element's local space, while the quads further down are
    // compared with the screen rectangle.
    UiRect local = ui.rect->localRect();
    float width = line.right - line.left;
    ASSERT_GT(width, 0.0f);
    if (c.column == 0) {
        EXPECT_NEAR(line.left, local.min.x, 0.01f);
    }
    if (c.column == 1) {
        EXPECT_NEAR((line.left + line.right) * 0.5f, local.center().x, 0.01f);
    }
    if (c.column == 2) {
        EXPECT_NEAR(line.right, local.max.x, 0.01f);
    }

    // The glyphs drawn stay inside the rectangle's columns and near the chosen row.
    UiRect screen = ui.rect->screenRect();
    // The start values lie far outside the screen, so the first quad replaces them.
    float lowest = 1e9f, highest = -1e9f, rightmost = -1e9f;
    for (const Quad2D& q : ui.drawn()) {
        lowest = std::min(lowest, q.corners[0].y);
        highest = std::max(highest, q.corners[2].y);
        rightmost = std::max(rightmost, q.corners[2].x);
    }
    EXPECT_LE(rightmost, screen.max.x + 0.5f);
    if (c.column == 2) {
        EXPECT_GT(rightmost, screen.max.x - 0.3f * 40.0f);  // within the last glyph's side bearing
    }
    if (c.row == 0) {
        EXPECT_LE(highest, screen.max.y + 0.5f);
    }
    if (c.row == 0) {
        // The slack of 20 is half the font size: the tallest glyph may stay below the edge by its
        // line spacing, but not by a whole line.
        EXPECT_GT(highest, screen.max.y - 20.0f);
    }
    if (c.row == 2) {
        EXPECT_GE(lowest, screen.min.y - 0.5f);
    }
    if (c.row == 2) {
        EXPECT_LT(lowest, screen.min.y + 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 2, 2},
                                           AlignCase{TextAnchor::UpperRight, 2, 0}));

TEST(Text, WrapsAtSpacesAndBetweenIdeographsWithinTheWidth) {
    TextScene ui("the quick brown fox jumps over the lazy dog", {300, 400});
    ui.frames(1);
    const auto& lines = ui.text->lines();
    ASSERT_GT(lines.size(), 1u);
    for (const Text::Line& line : lines)
        EXPECT_LE(line.right - line.left, 300.0f + 0.01f);
    // Height follows from the wrapped line count, so it depends on the rectangle's width as well
    // as on the text.
    EXPECT_NEAR(ui.text->preferredHeight(), lines.size() * ui.text->lineHeight(), 0.01f);

    // The same component gets new text, so this also checks that a change leads to a new layout.
    // There are no spaces here, so the breaks must fall between ideographs.
    ui.text->setText("正在解压文件正在解压文件正在解压文件");
    ui.frames(1);
    ASSERT_GT(ui.text->lines().size(), 1u);
    std::size_t chars = 0;
    for (const Text::Line& line : ui.text->lines()) {
        EXPECT_LE(line.right - line.left, 300.0f + 0.01f);
        chars += line.charCount;
    }
    // Three times six ideographs: the sum shows that no character is lost or counted twice at a
    // break.
    EXPECT_EQ(chars, 18u);

    ui.text->setWrap(false);
    ui.frames(1);
    EXPECT_EQ(ui.text->lines().size(), 1u);
    EXPECT_GT(ui.text->preferredWidth(), 300.0f);
}

TEST(Text, NewLinesStartNewLinesAndTheTextColourTintsGlyphs) {
    TextScene ui("GO!\n3");
    ui.text->setColor(Color(1, 0, 0, 0.5f));
    ui.frames(1);
    ASSERT_EQ(ui.text->lines().size(), 2u);
    // The first baseline minus the second is positive because y grows upwards.
    EXPECT_NEAR(ui.text->lines()[0].baseline - ui.text->lines()[1].baseline, ui.text->lineHeight(),
                0.01f);
    // G, O, ! and 3 are drawn; the newline produces no quad.
    ASSERT_EQ(ui.drawn().size(), 4u);
    EXPECT_EQ(ui.drawn()[0].color, Color(1, 0, 0, 0.5f));
}

TEST(Font, LatinAndCjkComeFromTheFacesThatHaveThem) {
    auto font = Font::defaultFont();
    ASSERT_NE(font, nullptr);
    for (char32_t c : {U'A', U'z', U'0', U'%', U'正', U'压', U'：'})
        EXPECT_TRUE(font->hasGlyph(c)) << static_cast<std::uint32_t>(c);
    EXPECT_GT(font->advance(U'W'), font->advance(U'i'));
}

TEST(Font, MissingFaceFilesAreReportedAndSkipped) {
    // The capture has to exist before the load whose message it counts.
    LogCapture log;
    EXPECT_EQ(Font::load({"/nonexistent/font.ttf"}), nullptr);
    EXPECT_EQ(log.count("font not found: /nonexistent/font.ttf"), 1);
    auto cjkOnly = Font::load(
        {"/nonexistent/latin.ttf", AppPaths::assetFolder() + "/fonts/DroidSansFallbackFull.ttf"});
    ASSERT_NE(cjkOnly, nullptr);
    EXPECT_TRUE(cjkOnly->hasGlyph(U'正'));
    // The first face is missing and the second has no Latin letters, so hasGlyph must say no
    // instead of accepting a substitute.
    EXPECT_FALSE(cjkOnly->hasGlyph(U'A'));
}

TEST(Font, TheAtlasGrowsForNewGlyphsAndTextsFollowIt) {
    auto font = Font::defaultFont();
    ASSERT_NE(font, nullptr);
    // Read before any text of this test is laid out, so that growth shows as a changed number.
    std::uint64_t generation = font->generation();
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 100; ++c) {  // a hundred ideographs, UTF-8 encoded
        // Three-byte encoding: U+4E00 becomes E4 B8 80.
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    // This label is drawn once before the large text arrives, so its quads have to be rebuilt when
    // the atlas changes.
    TextScene ui("正在解压文件:");
    ui.frames(1);
    auto& big = ui.element("Big", nullptr, {0, 0}, {0, 0}, {720, 1280});
    auto* text = big.gameObject().addComponent<Text>();
    text->setFontSize(100);
    text->setText(many);
    ui.frames(1);

    EXPECT_NE(font->generation(), generation);
    EXPECT_GT(font->atlas()->height(), 256);
    // Both labels are in the same frame: seven glyphs from the first and a hundred from the
    // second.
    ASSERT_EQ(ui.drawn().size(), 7u + 100u);
    for (const Quad2D& q : ui.drawn())
        EXPECT_EQ(q.texture, font->atlas()) << "a text built before the growth was rebuilt";
}
