// Rect layout: anchors, pivots, screen scaling, nesting, moves through the Transform, rows and
// self-sizing, and world-space canvases.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// Allows 0.01 pixel per edge, since scaled and rotated rectangles come out of float arithmetic and
// need not be exact.
void expectRect(const UiRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

struct ScreenCase {
    int width, height;
    float scale;  // screen pixels per reference pixel
};

class LayoutAtScreen : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

// The expected edges show that an element's pivot sits where its anchor does. At scale 1 the
// top-right corner box, 100 by 50 at (-20, -30), has its right edge 20 pixels inside the screen
// and its left edge 120 inside. The centred box, 200 wide and moved by 10, runs from 90 left of
// the middle to 110 right of it.
TEST_P(LayoutAtScreen, AnchorsAndPivotsPlaceElementsOnScreen) {
    const ScreenCase c = GetParam();
    UiScene ui(c.width, c.height);
    auto& corner = ui.element("TopRight", nullptr, {1, 1}, {-20, -30}, {100, 50});
    auto& centred = ui.element("Centre", nullptr, {0.5f, 0.5f}, {10, 0}, {200, 100});
    auto& filled = ui.element("Fill", nullptr, {0, 0}, {0, 0}, {0, 0});
    filled.stretch();
    // On a stretched element the size delta is added to the parent's size, so -40 leaves a margin
    // of 20 units on each side.
    filled.setSizeDelta({-40, -40});
    ui.frames(1);

    // Positions and sizes are in reference pixels and are multiplied by the scale, while the
    // anchor points come from the real screen size and are not.
    float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    expectRect(corner.screenRect(), {w - 120 * s, h - 80 * s}, {w - 20 * s, h - 30 * s});
    expectRect(centred.screenRect(), {w / 2 - 90 * s, h / 2 - 50 * s},
               {w / 2 + 110 * s, h / 2 + 50 * s});
    expectRect(filled.screenRect(), {20 * s, 20 * s}, {w - 20 * s, h - 20 * s});
}

// In each case the scale equals the width divided by 720: 1080 gives 1.5 and 360 gives 0.5. The
// 720 by 1560 screen is taller in shape but keeps scale 1, so extra height alone does not enlarge
// the elements.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtScreen,
                         ::testing::Values(ScreenCase{720, 1280, 1.0f},
                                           ScreenCase{1080, 1920, 1.5f},
                                           ScreenCase{720, 1560, 1.0f},
                                           ScreenCase{360, 800, 0.5f}));

// The panel covers (100, 200) to (400, 600). The inset loses 10 units on each side, and the badge,
// anchored at the panel's bottom-right corner, grows left and up from (400, 200). That corner is
// its pivot, so it is also the world position read from its Transform.
TEST(Layout, ChildrenLayOutInsideTheirParentAndWorldPositionsAreScreenPixels) {
    UiScene ui;
    auto& panel = ui.element("Panel", nullptr, {0, 0}, {100, 200}, {300, 400});
    auto& inset = ui.element("Inset", &panel, {0, 0}, {0, 0}, {0, 0});
    inset.stretch();
    inset.setSizeDelta({-20, -20});
    auto& badge = ui.element("Badge", &panel, {1, 0}, {0, 0}, {40, 40});
    ui.frames(1);

    expectRect(inset.screenRect(), {110, 210}, {390, 590});
    expectRect(badge.screenRect(), {360, 200}, {400, 240});
    Vec3 p = badge.transform().position();
    EXPECT_NEAR(p.x, 400, 0.01f);
    EXPECT_NEAR(p.y, 200, 0.01f);
}

// Whichever side was written last between two frames wins: a Transform move is turned back into an
// anchored position by the next layout, and a later anchored position replaces the Transform's.
TEST(Layout, MovesMadeThroughTheTransformAreTakenOver) {
    UiScene ui;
    auto& icon = ui.element("Icon", nullptr, {0, 0}, {0, 0}, {20, 20});
    ui.frames(1);

    icon.transform().setPosition({360, 640, 0});  // screen pixels, as a slider icon is moved
    ui.frames(1);
    expectRect(icon.screenRect(), {360, 640}, {380, 660});  // the pivot is its bottom-left corner
    EXPECT_NEAR(icon.anchoredPosition().x, 360, 0.01f);

    icon.setAnchoredPosition({100, 100});
    ui.frames(1);
    expectRect(icon.screenRect(), {100, 100}, {120, 120});
}

// The pivot is the screen's middle, (360, 640). Halving the scale leaves 25 pixels on each side of
// it.
TEST(Layout, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
    UiScene ui;
    auto& e = ui.element("Pulse", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    e.transform().setLocalScale({0.5f, 0.5f, 1});
    ui.frames(1);
    expectRect(e.screenRect(), {335, 615}, {385, 665});

    e.transform().setLocalScale({1, 1, 1});
    e.transform().setLocalEulerAngles({0, 0, 45});
    ui.frames(1);
    // A 100-pixel square turned by 45 degrees reaches half its diagonal, about 70.7, from its
    // centre. The screen rectangle is the upright box around that diamond.
    float half = 50.0f * std::sqrt(2.0f);
    expectRect(e.screenRect(), {360 - half, 640 - half}, {360 + half, 640 + half});
    // Hit testing uses the turned shape, not the box around it. The first point is just under the
    // top tip. The second is inside the box, but 48 + 48 = 96 is more than 70.7, so it lies beyond
    // the diamond's slanted edge.
    EXPECT_TRUE(e.containsScreenPoint({360, 640 + half - 2}));
    EXPECT_FALSE(e.containsScreenPoint({360 + 48, 640 + 48}));
}

// At 1440 by 2560 the scale is 2, so the 100-unit corner box covers 200 pixels, without the
// element itself being touched.
TEST(Layout, LaterScreenSizeChangesRescaleTheCanvas) {
    UiScene ui;
    auto& corner = ui.element("Corner", nullptr, {1, 1}, {0, 0}, {100, 100});
    ui.frames(1);
    expectRect(corner.screenRect(), {620, 1180}, {720, 1280});
    Screen::setSize(1440, 2560);
    ui.frames(1);
    expectRect(corner.screenRect(), {1240, 2360}, {1440, 2560});
}

TEST(Layout, TheCanvasTransformIsRewrittenOnlyWhenItDiffers) {
    UiScene ui;
    auto& badge = ui.element("Badge", nullptr, {0, 0}, {10, 20}, {40, 40});
    ui.frames(1);
    // Reading the matrix brings the cached pose up to date before the stamp is taken; otherwise a
    // pending update could be mistaken for a change made by the frames.
    badge.transform().localToWorldMatrix();  // fresh from here on
    const std::uint64_t stamp = badge.transform().changeStamp();
    ui.frames(3);
    EXPECT_EQ(badge.transform().changeStamp(), stamp) << "the elements' world poses stay fresh";

    // A screen-space canvas owns its pose: values set from outside are overwritten by the next
    // layout with the screen's centre, no rotation and unit scale. The badge's world position
    // therefore still reads as screen pixels.
    Transform& t = ui.canvas->transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({0, 0, 10});
    t.setLocalScale({2, 2, 2});
    ui.frames(1);
    EXPECT_EQ(t.localPosition(), (Vec3{360, 640, 0}));
    EXPECT_EQ(t.localRotation(), Quat::identity());
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    Vec3 p = badge.transform().position();
    EXPECT_NEAR(p.x, 10, 0.01f);
    EXPECT_NEAR(p.y, 20, 0.01f);
}

// The row spans x 100 to 500 and is centred on y 130. From the left, A starts after the padding at
// 105 and ends at 155, and B follows 10 later at 165. From the right, B ends at 500 - 5 = 495 and
// A ends 10 before B's start, at 455. The children's order stays the same in both.
TEST(Layout, HorizontalLayoutPlacesChildrenInARowWithSpacingAndPadding) {
    UiScene ui;
    auto& row = ui.element("Row", nullptr, {0, 0}, {100, 100}, {400, 60});
    auto* layout = row.gameObject().addComponent<HorizontalLayout>();
    layout->spacing = 10;
    layout->padding = {5, 5, 0, 0};
    layout->childAlignment = TextAnchor::MiddleLeft;
    auto& a = ui.element("A", &row, {0.5f, 0.5f}, {0, 0}, {50, 20});
    auto& b = ui.element("B", &row, {0.5f, 0.5f}, {0, 0}, {30, 40});
    auto& hidden = ui.element("Hidden", &row, {0.5f, 0.5f}, {0, 0}, {500, 40});
    // Wider than the whole row, so the children would be pushed out of place if an inactive child
    // still took up room.
    hidden.gameObject().setActive(false);
    ui.frames(1);

    expectRect(a.screenRect(), {105, 120}, {155, 140});
    expectRect(b.screenRect(), {165, 110}, {195, 150});

    layout->childAlignment = TextAnchor::MiddleRight;
    ui.frames(1);
    expectRect(b.screenRect(), {465, 110}, {495, 150});
    expectRect(a.screenRect(), {405, 120}, {455, 140});
}

TEST(Layout, SelfSizingFollowsItsContentOnlyWhileSwitchedOn) {
    UiScene ui;
    auto& row = ui.element("MoneyRow", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* layout = row.gameObject().addComponent<HorizontalLayout>();
    layout->spacing = 8;
    auto* rowFit = row.gameObject().addComponent<ContentSizeFitter>();
    ui.element("Coin", &row, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto& label = ui.element("Amount", &row, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* text = label.gameObject().addComponent<Text>();
    text->setText("1,000");
    text->setFontSize(30);
    auto* labelFit = label.gameObject().addComponent<ContentSizeFitter>();
    ui.frames(1);

    // The width depends on the font, so it is measured here and used as the yardstick for the
    // later checks. One frame must settle both fitters: the row's width already includes the
    // label's new one.
    float shortWidth = label.size().x;
    ASSERT_GT(shortWidth, 0.0f);
    EXPECT_NEAR(row.size().x, 40 + 8 + shortWidth, 0.01f);
    EXPECT_NEAR(label.size().y, text->lineHeight(), 0.01f);

    // With the fitters off, the longer text must change neither size, and both keep their last
    // fitted values instead of going back to the 10 by 10 they were created with.
    rowFit->setEnabled(false);
    labelFit->setEnabled(false);
    text->setText("1,000,000,000");
    ui.frames(1);
    EXPECT_NEAR(label.size().x, shortWidth, 0.01f);
    EXPECT_NEAR(row.size().x, 40 + 8 + shortWidth, 0.01f);

    rowFit->setEnabled(true);
    labelFit->setEnabled(true);
    ui.frames(1);
    EXPECT_GT(label.size().x, shortWidth * 2);
    EXPECT_NEAR(row.size().x, 40 + 8 + label.size().x, 0.01f);
    // The row keeps its centre: the coin moved left as the amount grew.
    EXPECT_NEAR(row.screenRect().center().x, 360, 0.01f);
}

// The nested canvas is placed by its parent like any other element, and its image is drawn once,
// not a second time for the canvas of its own.
TEST(Layout, ACanvasInsideACanvasIsOneOfItsElements) {
    UiScene ui;
    auto& inner = ui.element("Inner", nullptr, {0, 0}, {100, 100}, {50, 50});
    inner.gameObject().addComponent<Canvas>();
    inner.gameObject().addComponent<Image>();
    ui.frames(1);
    EXPECT_EQ(ui.drawn().size(), 1u);
    expectRect(inner.screenRect(), {100, 100}, {150, 150});
}

// The child's own active flag is never changed; its parent's state alone takes it out of the
// layout and brings it back.
TEST(Layout, InactiveElementsAreNotLaidOut) {
    UiScene ui;
    auto& panel = ui.element("Panel", nullptr, {0, 0}, {0, 0}, {100, 100});
    auto& child = ui.element("Child", &panel, {0, 0}, {0, 0}, {10, 10});
    panel.gameObject().setActive(false);
    ui.frames(1);
    EXPECT_FALSE(child.laidOut());
    panel.gameObject().setActive(true);
    ui.frames(1);
    EXPECT_TRUE(child.laidOut());
}

// The camera keeps its default pose, from which z = 10 is in view and z = -10 is behind it.
TEST(Layout, WorldSpaceCanvasFollowsItsObjectOnScreenAndHidesBehindTheCamera) {
    UiScene ui;
    GameObject* cam = ui.object("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();

    Canvas* plate = ui.makeCanvas("NamePlate", 0);
    plate->mode = CanvasMode::WorldSpace;
    plate->transform().setPosition({0, 0, 10});
    // A canvas unit becomes 0.01 world units, so the 200-unit plate is 2 wide in the world and the
    // flag 0.5.
    plate->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform::of(plate->gameObject()).setSizeDelta({200, 50});
    auto& flag = ui.element("Flag", plate, {0.5f, 0.5f}, {0, 0}, {50, 50});
    flag.gameObject().addComponent<Image>();
    ui.frames(1);

    ASSERT_TRUE(flag.laidOut());
    UiRect near = flag.screenRect();
    EXPECT_NEAR(near.center().x, 360, 0.5f);
    EXPECT_NEAR(near.center().y, 640, 0.5f);
    EXPECT_EQ(ui.drawn().size(), 1u);

    plate->transform().setPosition({0, 0, 20});
    ui.frames(1);
    EXPECT_NEAR(flag.screenRect().size().x, near.size().x / 2, 0.5f);  // twice as far, half as big

    // Behind the camera the elements count as not laid out at all, so code that reads their
    // rectangles has to check that first.
    plate->transform().setPosition({0, 0, -10});
    ui.frames(1);
    EXPECT_FALSE(flag.laidOut());
    EXPECT_TRUE(ui.drawn().empty());
}
