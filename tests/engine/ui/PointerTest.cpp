// Touches and clicks: which element a pointer hits, pointer-event sequences, buttons, the drag
// handle and the pointer-over-interface query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandle.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiScene.h"

using namespace engine;

namespace {

// The cast drops the fraction rather than rounding, so 99.9 is written as 99. The tests use
// whole-pixel positions to keep the journal text exact.
std::string fmt(const char* what, Vec2 v) {
    return std::string(what) + "(" + std::to_string(static_cast<int>(v.x)) + "," +
           std::to_string(static_cast<int>(v.y)) + ")";
}

// Records every event of an area as "name.kind(x,y)" with the position (drags: the delta).
PointerEvents* recordEvents(Component& on, std::vector<std::string>& journal) {
    // Every listener stores its own copy of the name but only a reference to the journal, so the
    // journal must still exist whenever a frame can send an event. Listening to the drag events
    // too makes the area take drags itself instead of leaving them to a parent.
    auto* events = on.gameObject().addComponent<PointerEvents>();
    std::string name = on.name();
    events->onDown.add([&journal, name](const PointerData& d) {
        journal.push_back(name + fmt(".down", d.position));
    });
    events->onUp.add([&journal, name](const PointerData& d) {
        journal.push_back(name + fmt(".up", d.position));
    });
    events->onBeginDrag.add([&journal, name](const PointerData& d) {
        journal.push_back(name + fmt(".begin", d.position));
    });
    events->onDrag.add([&journal, name](const PointerData& d) {
        journal.push_back(name + fmt(".drag", d.delta));
    });
    events->onEndDrag.add([&journal, name](const PointerData& d) {
        journal.push_back(name + fmt(".end", d.position));
    });
    return events;
}

// The button covers (100, 100) to (300, 200), which is why the tests press at (150, 150). The
// click listener captures this scene's address, so the scene must stay where it was built.
struct ButtonScene : UiScene {
    Button* button = nullptr;
    int clicks = 0;
    ButtonScene() {
        Image& img = image("Button", {100, 100}, {200, 100});
        button = img.gameObject().addComponent<Button>();
        button->onClick.add([this] { ++clicks; });
    }
};

}  // namespace

// Below covers 100 to 300 and Above 150 to 350 on both axes: (120, 120) is on Below alone, while
// (200, 200) is on both and goes to the later sibling. Popup and Under share one rectangle, and
// the canvas order, 5 against -1, decides. Under records too, so a touch reaching it would show in
// the journal.
TEST(HitTest, TopmostTouchTargetWinsAcrossSiblingsAndCanvases) {
    UiScene ui;
    std::vector<std::string> journal;
    Image& below = ui.image("Below", {100, 100}, {200, 200});
    Image& above = ui.image("Above", {150, 150}, {200, 200});
    Canvas* overlay = ui.makeCanvas("Overlay", 5);
    // Created after the overlay canvas but in a lower one: still below it.
    Canvas* back = ui.makeCanvas("Back", -1);
    Image& popup = ui.image("Popup", {400, 400}, {100, 100}, overlay);
    Image& under = ui.image("Under", {400, 400}, {100, 100}, back);
    for (Component* c : std::vector<Component*>{&below, &above, &popup, &under})
        recordEvents(*c, journal);

    ui.tap({120, 120});
    ui.tap({200, 200});
    ui.tap({450, 450});
    EXPECT_EQ(journal, (std::vector<std::string>{"Below.down(120,120)", "Below.up(120,120)",
                                                 "Above.down(200,200)", "Above.up(200,200)",
                                                 "Popup.down(450,450)", "Popup.up(450,450)"}));
}

// Hit testing must use the rectangles as they are at the touch, even if nothing has been drawn
// since the change, so the whole sequence runs once with drawing and once without.
TEST(HitTest, ARectChangedBetweenFramesIsHitWhereItNowIs) {
    for (bool drawing : {true, false}) {
        UiScene ui;
        UiSystem::current().setDrawing(drawing);
        std::vector<std::string> journal;
        Image& card = ui.image("Card", {100, 100}, {100, 100});
        auto& row = ui.element("Row", nullptr, {0, 0}, {0, 600}, {300, 100});
        row.gameObject().addComponent<HorizontalLayout>()->childAlignment = TextAnchor::MiddleLeft;
        Image& first = ui.image("First", {0, 0}, {100, 100}, &row);
        Image& second = ui.image("Second", {0, 0}, {100, 100}, &row);
        recordEvents(card, journal);
        recordEvents(second, journal);
        ui.tap({150, 150});
        ui.tap({150, 650});

        // No frame is asked for between these changes and the taps. Card now covers x 400 to 500,
        // so the tap at (150, 150) leaves no entry. With First hidden, Second slides from x 100 to
        // 0 and is hit at (50, 650).
        card.rectTransform().setAnchoredPosition({400, 100});
        first.gameObject().setActive(false);  // the row closes up
        ui.tap({150, 150});
        ui.tap({450, 150});
        ui.tap({50, 650});
        // Card's pivot is its bottom-left corner, so it now covers y 800 to 900; the tap at (450,
        // 150) finds nothing and the one at (450, 850) hits.
        card.transform().setPosition({400, 800, 0});  // moved through the Transform, in pixels
        ui.tap({450, 150});
        ui.tap({450, 850});
        EXPECT_EQ(journal, (std::vector<std::string>{"Card.down(150,150)", "Card.up(150,150)",
                                                     "Second.down(150,650)", "Second.up(150,650)",
                                                     "Card.down(450,150)", "Card.up(450,150)",
                                                     "Second.down(50,650)", "Second.up(50,650)",
                                                     "Card.down(450,850)", "Card.up(450,850)"}))
            << (drawing ? "drawing" : "headless");
    }
}

// The cover has the button's exact rectangle and was created after it, so it is the first thing a
// touch meets. Each later step switches it off in a different way, and the click count goes up by
// one each time the touch gets through.
TEST(HitTest, InvisibleAreasBlockAndNonTargetsLetTouchesThrough) {
    ButtonScene ui;
    auto& cover = ui.element("Cover", nullptr, {0, 0}, {100, 100}, {200, 100});
    auto* blocker = cover.gameObject().addComponent<NoDraw>();
    ui.frames(1);
    EXPECT_TRUE(ui.drawn().size() == 1u) << "the invisible area draws nothing";

    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 0);

    blocker->raycastTarget = false;
    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 1);

    // Made a target again first, so that only the disabled component can explain the next click.
    // The step after it enables the component again for the same reason.
    blocker->raycastTarget = true;
    blocker->setEnabled(false);
    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 2);

    blocker->setEnabled(true);
    cover.gameObject().setActive(false);
    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 3);
}

TEST(HitTest, InactiveOrDisabledReceiversGetNothing) {
    ButtonScene ui;
    ui.button->setEnabled(false);
    ui.tap({150, 150});
    // Enabled again before its object is switched off, so the second tap tests the inactive object
    // alone.
    ui.button->setEnabled(true);
    ui.button->gameObject().setActive(false);
    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 0);
}

// The first drag delta is 130 - 104 = 26, counted from the pointer's previous position and not
// from the press at 100, so the 4 pixels moved below the threshold are never reported. The end of
// the drag comes before the release, and both still go to the strip though the pointer has left
// it.
TEST(PointerEvents, DownDragAndUpArriveInOrderWithDeltas) {
    UiScene ui;
    std::vector<std::string> journal;
    recordEvents(ui.image("Strip", {0, 0}, {720, 300}), journal);

    ui.down({100, 100});
    ui.move({104, 100});  // under the drag threshold: no drag yet
    ui.move({130, 100});
    ui.move({150, 120});
    ui.move({900, 120});  // off the area: the drag stays with it
    ui.up({900, 120});
    EXPECT_EQ(journal, (std::vector<std::string>{"Strip.down(100,100)", "Strip.begin(130,100)",
                                                 "Strip.drag(26,0)", "Strip.drag(20,20)",
                                                 "Strip.drag(750,0)", "Strip.end(900,120)",
                                                 "Strip.up(900,120)"}));
}

// Uses finger 3 to show that the sequence does not depend on the finger's number. A frame runs
// after each change so that press, move and release are seen one at a time. The move of 30 passes
// the threshold at once, so the drag begins and reports its whole delta in the same frame.
TEST(PointerEvents, FingersDriveTheSameEvents) {
    UiScene ui;
    std::vector<std::string> journal;
    recordEvents(ui.image("Strip", {0, 0}, {720, 300}), journal);
    ui.input().fingerDown(3, {50, 50});
    ui.frames(1);
    ui.input().fingerMoved(3, {80, 50});
    ui.frames(1);
    ui.input().fingerUp(3, {80, 50});
    ui.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Strip.down(50,50)", "Strip.begin(80,50)",
                                                 "Strip.drag(30,0)", "Strip.end(80,50)",
                                                 "Strip.up(80,50)"}));
}

// Both areas lie under the press. The child, being on top, gets the down event, but since nothing
// listens for drags on it the drag goes up to the parent, with the delta 40 - 10 = 30.
TEST(PointerEvents, AnAreaWithoutDragListenersLeavesDragsToItsParent) {
    UiScene ui;
    std::vector<std::string> journal;
    Image& parent = ui.image("Parent", {0, 0}, {400, 400});
    auto* parentEvents = parent.gameObject().addComponent<PointerEvents>();
    parentEvents->onDrag.add(
        [&](const PointerData& d) { journal.push_back(fmt("Parent.drag", d.delta)); });
    Image& child = ui.image("Child", {0, 0}, {100, 100}, &parent);
    auto* childEvents = child.gameObject().addComponent<PointerEvents>();
    childEvents->onDown.add(
        [&](const PointerData& d) { journal.push_back(fmt("Child.down", d.position)); });

    ui.down({10, 10});
    ui.move({40, 10});
    ui.up({40, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.down(10,10)", "Parent.drag(30,0)"}));
}

namespace {
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores, as GoogleTest requires.
struct ClickCase {
    const char* name;
    Vec2 press, release;
    bool interactable;
    int clicks;
};
class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};
}  // namespace

TEST_P(ButtonClicks, ClickOnlyWhenPressAndReleaseAreBothOnTheButton) {
    const ClickCase c = GetParam();
    ButtonScene ui;
    ui.button->setInteractable(c.interactable);
    ui.down(c.press);
    // The pointer travels to the release point while still held, so the cases with different
    // points include a real move and not just a jump at the release.
    ui.move(c.release);
    ui.up(c.release);
    EXPECT_EQ(ui.clicks, c.clicks);
}

// The last case moves 180 pixels, far past the drag threshold, but starts and ends within the
// button's x range of 100 to 300. It still counts as a click: where the press and the release land
// matters, not the distance between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(ClickCase{"InsideInside", {150, 150}, {160, 140}, true, 1},
                      ClickCase{"InsideOutside", {150, 150}, {500, 500}, true, 0},
                      ClickCase{"OutsideInside", {500, 500}, {150, 150}, true, 0},
                      ClickCase{"NotInteractable", {150, 150}, {150, 150}, false, 0},
                      ClickCase{"DragAcrossButton", {110, 150}, {290, 150}, true, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The tint changes with the press and returns with the release, on the graphic that shares the
// button's object.
TEST(Button, PressedTintShowsWhileHeldAndClicksCanBeRemoved) {
    ButtonScene ui;
    Graphic* g = ui.button->getComponent<Graphic>();
    ui.down({150, 150});
    EXPECT_TRUE(ui.button->pressed());
    EXPECT_EQ(g->tint(), ui.button->pressedTint);
    ui.up({150, 150});
    EXPECT_EQ(g->tint(), ui.button->normalTint);
    EXPECT_EQ(ui.clicks, 1);

    int extra = 0;
    // The id returned by add is what remove needs later. Both listeners hear the first tap and
    // only the scene's own hears the second, which gives 1 + 2 = 3 clicks there and 1 here.
    int id = ui.button->onClick.add([&] { ++extra; });
    ui.tap({150, 150});
    ui.button->onClick.remove(id);
    ui.tap({150, 150});
    EXPECT_EQ(ui.clicks, 3);
    EXPECT_EQ(extra, 1);
}

// Both gestures are handed over before any frame runs, and the twelve frames have to be enough to
// play them. Only the tap counts, because the drag starts on the button but ends at (600, 600),
// outside it.
TEST(Button, ScriptedTapsAndDragsPressItAsAPlayerWould) {
    ButtonScene ui;
    ScriptedInput script;
    script.tap({150, 150}, 2, 7);               // a finger
    script.drag({150, 150}, {600, 600}, 5, 4);  // the mouse, released off the button
    ui.frames(12);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Button, AFingerTapClicks) {
    ButtonScene ui;
    ui.input().fingerDown(0, {150, 150});
    ui.frames(1);
    ui.input().fingerUp(0, {150, 150});
    ui.frames(1);
    EXPECT_EQ(ui.clicks, 1);
}

// The limits are anchored positions, and the knob starts at the screen's middle, (360, 640).
// Moving to x 700 asks for 340 and is held at 150; moving to x 0 asks for -360 and is held at
// -150. Listeners receive the limited values.
TEST(DragHandle, MovesWithThePointerWithinItsLimits) {
    UiScene ui;
    auto& track = ui.element("Track", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto& knob = ui.element("Knob", &track, {0.5f, 0.5f}, {0, 0}, {40, 40});
    knob.gameObject().addComponent<Image>();
    auto* handle = knob.gameObject().addComponent<DragHandle>();
    handle->minPosition = {-150, 0};
    handle->maxPosition = {150, 0};
    std::vector<float> reported;
    handle->onDragged.add([&](Vec2 p, const PointerData&) { reported.push_back(p.x); });

    ui.down({360, 640});
    ui.move({400, 660});
    EXPECT_NEAR(knob.anchoredPosition().x, 40, 0.01f);
    // Both limits have y = 0, so the 20 pixels moved upwards are lost and the knob slides along x
    // only.
    EXPECT_NEAR(knob.anchoredPosition().y, 0, 0.01f);  // y is held by the limits
    ui.move({700, 640});
    EXPECT_NEAR(knob.anchoredPosition().x, 150, 0.01f);
    // The value is the place between the limits: (150 + 150) / 300 = 1 at the right end.
    EXPECT_NEAR(handle->normalizedValue(), 1.0f, 1e-4f);
    ui.move({0, 640});
    EXPECT_NEAR(knob.anchoredPosition().x, -150, 0.01f);
    ui.up({0, 640});
    EXPECT_FALSE(handle->dragging());
    EXPECT_EQ(reported, (std::vector<float>{40, 150, -150}));
    // The centre ends at 360 - 150 = 210 pixels, so the limited position has also reached the
    // layout.
    EXPECT_NEAR(knob.screenRect().center().x, 210, 0.01f);
}

// The pointer moves 40 screen pixels, which at two pixels per unit is reported as 20. The knob's
// own position stays at 0, leaving it to the listener to use the value.
TEST(DragHandle, ReportsWithoutMovingWhenToldTo) {
    UiScene ui(1440, 2560);  // two screen pixels per reference pixel
    auto& knob = ui.element("Knob", nullptr, {0.5f, 0.5f}, {0, 0}, {40, 40});
    knob.gameObject().addComponent<Image>();
    auto* handle = knob.gameObject().addComponent<DragHandle>();
    handle->moveElement = false;
    Vec2 last;
    handle->onDragged.add([&](Vec2 p, const PointerData&) { last = p; });
    ui.down({720, 1280});
    ui.move({760, 1280});
    EXPECT_NEAR(last.x, 20, 0.01f);
    EXPECT_NEAR(knob.anchoredPosition().x, 0, 0.01f);
}

// No button is held here. Entering is reported once, so the second move inside the card adds
// nothing, and the exit carries the position outside the card where the pointer was next seen.
TEST(PointerEvents, EnterAndExitFollowTheHoveringMouse) {
    UiScene ui;
    std::vector<std::string> journal;
    auto* events =
        ui.image("Card", {100, 100}, {100, 100}).gameObject().addComponent<PointerEvents>();
    events->onEnter.add([&](const PointerData& d) { journal.push_back(fmt("enter", d.position)); });
    events->onExit.add([&](const PointerData& d) { journal.push_back(fmt("exit", d.position)); });
    ui.move({150, 150});
    ui.move({160, 150});
    ui.move({400, 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"enter(150,150)", "exit(400,400)"}));
}

// The label has a picture under the pointer but is not a touch target, so it counts the same as
// empty space.
TEST(UiEvents, PointerOverUiIsTrueOnlyOverTouchTargets) {
    UiScene ui;
    ui.image("Panel", {0, 0}, {100, 100});
    Image& label = ui.image("Label", {200, 200}, {100, 100});
    label.raycastTarget = false;

    ui.move({50, 50});
    EXPECT_TRUE(UiEvents::isPointerOverUi());
    ui.move({250, 250});
    EXPECT_FALSE(UiEvents::isPointerOverUi());
    ui.move({600, 600});
    EXPECT_FALSE(UiEvents::isPointerOverUi());
    // The mouse is still at (600, 600), off every element, so the finger alone makes the query
    // without an argument true. Passing a number asks about that one finger.
    ui.input().fingerDown(1, {20, 20});
    ui.frames(1);
    EXPECT_TRUE(UiEvents::isPointerOverUi());
    EXPECT_TRUE(UiEvents::isPointerOverUi(1));
}

TEST(UiEvents, AReceiverDestroyedMidPressGetsNothingMore) {
    ButtonScene ui;
    ui.down({150, 150});
    destroy(&ui.button->gameObject());
    // Destruction takes effect at the end of a frame, so this one must pass before the release.
    // The button pointer is not to be used after it; the click count can be read because it
    // belongs to the scene.
    ui.frames(1);
    ui.up({150, 150});
    EXPECT_EQ(ui.clicks, 0);
}
