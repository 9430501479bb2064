// What images draw: plain and filled geometry, colours and tints, outlines, procedural sprites.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// Checks the quads that graphics draw on a canvas. The tests set up images in a UiScene, step a
// frame so that the changes reach the drawn list, then look at the count, order, colour, texture
// and geometry of the quads. Area and bounds together describe a filled shape without fixing how
// it is cut into quads; the area is a plain sum, so overlapping quads count twice. The fill cases
// are rows of one table run through a single parameterized test.
float drawnArea(const std::vector<Quad2D>& quads) {
    float sum = 0.0f;
    for (const Quad2D& q : quads)
        sum += quadArea(q);
    return sum;
}

// Gives the smallest rectangle around the corners of the quads. With no quads the result stays
// inside out, so callers make sure that something was drawn.
UiRect bounds(const std::vector<Quad2D>& quads) {
    // Starts with min above max, so the first corner replaces both.
    UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Quad2D& q : quads) {
        for (const Vec2& c : q.corners) {
            r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
            r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
        }
    }
    return r;
}

struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: in these rows 0 is left, bottom or the bottom middle, 1
    // is right or top, and 2 is the top for a radial fill.
    int origin;
    float amount;
    // Kept apart from amount because a radial fill need not cover area in proportion to its angle.
    // They agree in these rows, whose radial amounts are whole quarter turns.
    float areaShare;
    UiRect expectedBounds;  // of what is drawn, for an image at (100, 100) sized 200 x 100
};
// Supplies one FillCase per run to the test below.
class FilledImage : public ::testing::TestWithParam<FillCase> {};

}  // namespace

TEST_P(FilledImage, CoversTheFilledShareOfItsRectangle) {
    const FillCase c = GetParam();
    UiScene ui;
    Image& img = ui.image("Bar", {100, 100}, {200, 100});
    img.setType(ImageType::Filled);
    img.setFillMethod(c.method);
    img.setFillOrigin(c.origin);
    img.setFillAmount(c.amount);
    ui.frames(1);

    // The full image is 20000 square pixels, so a share of 0.25 must draw 5000.
    EXPECT_NEAR(drawnArea(ui.drawn()), 200.0f * 100.0f * c.areaShare, 0.5f);
    // An empty fill has no bounds to compare, and its row leaves them blank.
    if (c.areaShare > 0) {
        UiRect b = bounds(ui.drawn());
        EXPECT_NEAR(b.min.x, c.expectedBounds.min.x, 0.01f);
        EXPECT_NEAR(b.min.y, c.expectedBounds.min.y, 0.01f);
        EXPECT_NEAR(b.max.x, c.expectedBounds.max.x, 0.01f);
        EXPECT_NEAR(b.max.y, c.expectedBounds.max.y, 0.01f);
    }
}

// The bounds follow from the image at (100, 100) sized 200 x 100. A quarter from the right is 50
// wide, x from 250 to 300; a quarter from the top is 25 high, y from 175 to 200. Three radial
// quarters still touch all four sides, so there only the area tells them from a full image. The
// last argument names the runs, and GoogleTest needs those names unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        FillCase{"HorizontalHalfFromLeft",
                 FillMethod::Horizontal,
                 0,
                 0.5f,
                 0.5f,
                 {{100, 100}, {200, 200}}},
        FillCase{"HorizontalQuarterFromRight",
                 FillMethod::Horizontal,
                 1,
                 0.25f,
                 0.25f,
                 {{250, 100}, {300, 200}}},
        FillCase{"VerticalHalfFromBottom",
                 FillMethod::Vertical,
                 0,
                 0.5f,
                 0.5f,
                 {{100, 100}, {300, 150}}},
        FillCase{"VerticalQuarterFromTop",
                 FillMethod::Vertical,
                 1,
                 0.25f,
                 0.25f,
                 {{100, 175}, {300, 200}}},
        // From the bottom, clockwise: the first quarter is the bottom-left quarter.
        FillCase{"RadialQuarter", FillMethod::Radial360, 0, 0.25f, 0.25f, {{100, 100}, {200, 150}}},
        FillCase{"RadialHalf", FillMethod::Radial360, 0, 0.5f, 0.5f, {{100, 100}, {200, 200}}},
        FillCase{"RadialThreeQuartersFromTop",
                 FillMethod::Radial360,
                 2,
                 0.75f,
                 0.75f,
                 {{100, 100}, {300, 200}}},
        FillCase{"Empty", FillMethod::Radial360, 0, 0.0f, 0.0f, {}},
        FillCase{"Full", FillMethod::Radial360, 0, 1.0f, 1.0f, {{100, 100}, {300, 200}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Image, FillAmountIsClampedAndTheMeshFollowsItsChanges) {
    UiScene ui;
    Image& img = ui.image("Ring", {0, 0}, {100, 100});
    img.setType(ImageType::Filled);
    img.setFillMethod(FillMethod::Radial360);
    img.setFillAmount(1.7f);
    // The clamp happens in the setter, so 1.7 already reads back as 1 before a frame has run.
    EXPECT_EQ(img.fillAmount(), 1.0f);
    ui.frames(1);
    EXPECT_NEAR(drawnArea(ui.drawn()), 10000.0f, 0.5f);
    img.setFillAmount(0.125f);
    ui.frames(1);
    // An eighth of a turn in a square is a triangle with two sides of 50: 50 * 50 / 2 = 1250. The
    // first mesh had the full 10000, so this also proves that it was rebuilt.
    EXPECT_NEAR(drawnArea(ui.drawn()), 1250.0f, 0.5f);  // from the bottom middle to the corner
}

TEST(Image, ColourAlphaAndTintMultiplyIntoWhatIsDrawn) {
    UiScene ui;
    Image& img = ui.image("Panel", {0, 0}, {10, 10});
    img.setColor(Color(1, 0.5f, 0, 1));
    img.setAlpha(0.5f);
    img.setTint(Color(0.5f, 1, 1, 1));
    ui.frames(1);
    ASSERT_EQ(ui.drawn().size(), 1u);
    // Colour and alpha give (1, 0.5, 0, 0.5), and the tint halves the red. Halves are exact in
    // binary, so the colours can be compared for equality.
    EXPECT_EQ(ui.drawn()[0].color, Color(0.5f, 0.5f, 0, 0.5f));
}

TEST(Image, DrawOrderFollowsTheHierarchy) {
    UiScene ui;
    Image& back = ui.image("Back", {0, 0}, {100, 100});
    // A child is drawn after its parent and before the parent's next sibling, giving back, child,
    // front.
    Image& child = ui.image("Child", {10, 10}, {10, 10}, &back);
    Image& front = ui.image("Front", {50, 50}, {10, 10});
    back.setColor(Color::red());
    child.setColor(Color::green());
    front.setColor(Color::blue());
    ui.frames(1);
    ASSERT_EQ(ui.drawn().size(), 3u);
    EXPECT_EQ(ui.drawn()[0].color, Color::red());
    EXPECT_EQ(ui.drawn()[1].color, Color::green());
    EXPECT_EQ(ui.drawn()[2].color, Color::blue());
}

TEST(Outline, DrawsFourOffsetCopiesBehindTheGraphicWhileEnabled) {
    UiScene ui;
    Image& img = ui.image("Row", {100, 100}, {50, 20});
    auto* outline = img.gameObject().addComponent<Outline>();
    outline->effectColor = Color(1, 1, 0, 1);
    outline->effectDistance = {2, -2};
    ui.frames(1);
    // Four copies and the image itself. The copies come first in the list, which puts them behind.
    ASSERT_EQ(ui.drawn().size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ui.drawn()[i].color, Color(1, 1, 0, 1));
    EXPECT_EQ(ui.drawn()[4].color, Color::white());
    UiRect b = bounds(ui.drawn());
    // The image spans 100 to 150 and 100 to 120. The copies lie on both sides along each axis, so
    // the left edge moves to 98 and the top to 122 although the y distance is negative.
    EXPECT_NEAR(b.min.x, 98, 0.01f);
    EXPECT_NEAR(b.max.y, 122, 0.01f);

    // Switching the effect off must also renew the mesh, or the four copies would stay.
    outline->setEnabled(false);
    ui.frames(1);
    EXPECT_EQ(ui.drawn().size(), 1u);
}

TEST(Sprite, ProceduralPicturesHaveTheirShapes) {
    UiScene ui;
    Sprite round = Sprite::circle(32);
    ASSERT_TRUE(round);
    const auto& px = round.texture->pixels();
    // Pixels are four bytes each in rows of 32, with alpha as the fourth byte.
    auto alphaAt = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3]; };
    // The middle is opaque, while the corner of the square lies outside the circle.
    EXPECT_EQ(alphaAt(16, 16), 255);
    EXPECT_EQ(alphaAt(0, 0), 0);

    // The same shape again is the same picture; another colour is another.
    EXPECT_EQ(Sprite::circle(32).texture, round.texture);
    EXPECT_NE(Sprite::circle(32, Color::red()).texture, round.texture);

    // Three bands side by side share the width of 30, 10 pixels each.
    Sprite flag = Sprite::stripes({Color::red(), Color::white(), Color::blue()}, false, 30, 10);
    const auto& fp = flag.texture->pixels();
    EXPECT_EQ(fp[0], 255);             // left band red
    EXPECT_EQ(fp[(29) * 4 + 2], 255);  // right band blue
    // Pixel 29 ends the first row. Its red must be 0, since a white band would also pass the check
    // for blue.
    EXPECT_EQ(fp[(29) * 4 + 0], 0);

    Image& img = ui.image("Flag", {0, 0}, {60, 40});
    img.setSprite(flag);
    ui.frames(1);
    ASSERT_EQ(ui.drawn().size(), 1u);
    EXPECT_EQ(ui.drawn()[0].texture, flag.texture);
}

TEST(Image, SlicedKeepsTheSpriteBorderAtItsSizeAndStretchesTheMiddle) {
    UiScene ui;
    Image& panel = ui.image("Panel", {100, 100}, {300, 200});
    panel.setSprite(Sprite::roundedRect(64, 64, 16));
    panel.setType(ImageType::Sliced);
    ui.frames(1);
    // The border cuts the panel into three columns and three rows.
    ASSERT_EQ(ui.drawn().size(), 9u);
    const Quad2D& corner = ui.drawn()[0];  // bottom-left
    // Corners 0 and 2 are opposite, so their difference is the size of the piece: 16, however
    // large the panel is.
    EXPECT_NEAR(corner.corners[2].x - corner.corners[0].x, 16, 0.01f);
    EXPECT_NEAR(corner.corners[2].y - corner.corners[0].y, 16, 0.01f);
    // The border takes 16 of the sprite's 64 pixels: 16 / 64 = 0.25.
    EXPECT_NEAR(corner.uv[2].x, 0.25f, 1e-5f);
    // The lower edge has v = 1, so v runs downwards while the canvas y runs upwards.
    EXPECT_NEAR(corner.uv[0].y, 1.0f, 1e-5f);
    // The nine pieces add up to the whole panel.
    EXPECT_NEAR(drawnArea(ui.drawn()), 300.0f * 200.0f, 0.5f);
}
