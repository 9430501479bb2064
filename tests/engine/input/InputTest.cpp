// InputSystem as the window layer drives it: events between frames, the primary pointer shared
// by mouse and first finger, touch phases and key edges.
#include <gtest/gtest.h>

#include "InputSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Feeds an event from inside a frame, as a window pump running late would.
class LatePresser : public Component {
  protected:
    void update() override {
        // The frame check makes this a single press, fed while frame 1 is already updating.
        if (Time::frameCount() == 1) InputSystem::current().mouseButtonDown(0, {10, 20});
    }
};

}  // namespace

TEST(Input, EventsArrivingDuringAFrameCountFromTheNextFrameForEveryone) {
    InputScenario s;
    // The scenario's own watcher exists before the presser and `second` is added after it. If the
    // press took effect at once, the two could see different states within frame 1.
    s.object("presser")->addComponent<LatePresser>();
    auto* second = s.object("second")->addComponent<InputWatcher>();
    s.frames(3);
    EXPECT_FALSE(s.frame(1).down);
    EXPECT_TRUE(s.frame(2).down);
    EXPECT_TRUE(second->frames[1].down);  // created after the presser, same frame state
    EXPECT_EQ(s.frame(2).mouse, Vec2(10, 20));
    // Down is an edge that lasts one frame, while held stays true until a release, which never
    // comes here.
    EXPECT_FALSE(s.frame(3).down);
    EXPECT_TRUE(s.frame(3).held);
}

TEST(Input, FirstFingerDrivesThePrimaryPointerAndCountsOnceWithItsMouseEcho) {
    InputScenario s;
    // Finger 7 and mouse button 0 now both hold the primary button. The button goes down with the
    // first of them and comes up only when the last lets go, so the echo must add no second press.
    s.input.fingerDown(7, {100, 200});
    s.input.mouseButtonDown(0, {100, 200});  // the same contact, reported twice
    s.frames(1);
    s.input.fingerDown(8, {300, 300});  // a second finger leaves the pointer alone
    s.input.fingerMoved(7, {110, 190});
    s.frames(1);
    s.input.fingerUp(7, {110, 190});
    s.frames(1);
    s.input.mouseButtonUp(0, {110, 190});
    s.frames(1);

    EXPECT_TRUE(s.frame(1).down);
    EXPECT_EQ(s.frame(1).mouse, Vec2(100, 200));
    EXPECT_FALSE(s.frame(2).down);
    EXPECT_EQ(s.frame(2).mouse, Vec2(110, 190));
    // The axes are the pointer's movement in the frame times 0.05: x goes from 100 to 110 and
    // gives 0.5, y from 200 to 190 and gives -0.5. Had finger 8 at (300, 300) taken over the
    // pointer, both would be far larger.
    EXPECT_FLOAT_EQ(s.frame(2).axisX, 10 * 0.05f);
    EXPECT_FLOAT_EQ(s.frame(2).axisY, -10 * 0.05f);
    EXPECT_TRUE(s.frame(3).held);  // the mouse side still holds it
    EXPECT_FALSE(s.frame(3).up);
    EXPECT_TRUE(s.frame(4).up);
    EXPECT_FALSE(s.frame(4).held);
}

TEST(Input, PrimaryFingerAloneGivesButtonEdgesAndNoJumpOnTouchDown) {
    InputScenario s;
    // This gives the pointer a known earlier position. If the touch at (500, 500) counted as
    // movement from here, axisX would read 500 * 0.05 = 25 instead of 0.
    s.input.mouseMoved({0, 0});
    s.frames(1);
    s.input.fingerDown(0, {500, 500});
    s.frames(1);
    s.input.fingerUp(0, {500, 500});
    s.frames(1);
    EXPECT_TRUE(s.frame(2).down);
    EXPECT_FLOAT_EQ(s.frame(2).axisX, 0.0f);
    EXPECT_TRUE(s.frame(3).up);
    EXPECT_FALSE(s.frame(3).held);
}

TEST(Input, TwoFingersReportCountPhasesAndDeltas) {
    InputScenario s;
    s.input.fingerDown(1, {10, 10});
    s.frames(1);
    s.input.fingerDown(2, {50, 50});
    s.frames(1);
    s.input.fingerMoved(1, {14, 13});
    s.frames(1);
    s.input.fingerUp(2, {50, 50});
    s.frames(1);
    s.input.fingerCanceled(1);
    // Two frames are run because a canceled touch is still listed in the frame that reports it,
    // here frame 5, and is gone only in frame 6.
    s.frames(2);

    struct Expect {
        int frame;
        std::vector<TouchPhase> phases;
    };
    // Each row lists the touches in the order the fingers landed. Finger 2 shows Ended in frame 4
    // and has left the list by frame 5, so a reader gets one frame in which to see how a touch
    // finished.
    const std::vector<Expect> table = {
        {1, {TouchPhase::Began}},
        {2, {TouchPhase::Stationary, TouchPhase::Began}},
        {3, {TouchPhase::Moved, TouchPhase::Stationary}},
        {4, {TouchPhase::Stationary, TouchPhase::Ended}},
        {5, {TouchPhase::Canceled}},
        {6, {}},
    };
    for (const Expect& e : table) {
        const auto& touches = s.frame(e.frame).touches;
        // This has to be an ASSERT, since the loop below indexes both lists by the same i.
        ASSERT_EQ(touches.size(), e.phases.size()) << "frame " << e.frame;
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_EQ(touches[i].phase, e.phases[i]) << "frame " << e.frame << " touch " << i;
    }
    EXPECT_EQ(s.frame(2).touches[1].fingerId, 2);
    EXPECT_EQ(s.frame(3).touches[0].position, Vec2(14, 13));
    // The delta is (14, 13) - (10, 10) = (4, 3). It covers one frame only and falls back to zero
    // in frame 4, where finger 1 rests.
    EXPECT_EQ(s.frame(3).touches[0].deltaPosition, Vec2(4, 3));
    EXPECT_EQ(s.frame(4).touches[0].deltaPosition, Vec2(0, 0));
}

TEST(Input, KeyEdgesIgnoreRepeatsAndSurviveAPressWithinOneFrame) {
    InputScenario s;
    s.input.keyDown(Key::Space);
    s.frames(1);
    s.input.keyDown(Key::Space);  // auto-repeat while held
    s.frames(1);
    s.input.keyUp(Key::Space);
    s.frames(1);
    // Both events arrive before the next frame, so comparing the held state between frames would
    // miss the key stroke. Frame 4 has to report both edges although the key is no longer held.
    s.input.keyDown(Key::Space);
    s.input.keyUp(Key::Space);
    s.frames(1);

    EXPECT_TRUE(s.frame(1).keyDown && s.frame(1).keyHeld);
    EXPECT_FALSE(s.frame(2).keyDown);
    EXPECT_TRUE(s.frame(2).keyHeld);
    EXPECT_TRUE(s.frame(3).keyUp);
    EXPECT_FALSE(s.frame(3).keyHeld);
    EXPECT_TRUE(s.frame(4).keyDown && s.frame(4).keyUp);
    EXPECT_FALSE(s.frame(4).keyHeld);
}

TEST(Input, ReleaseAllLiftsEverythingWithUpEdges) {
    InputScenario s;
    s.input.keyDown(Key::Space);
    s.input.fingerDown(3, {1, 1});
    s.frames(1);
    // The finger is reported as Canceled, not Ended, yet the primary button it was holding still
    // gives its up edge, so code waiting for a release is not left hanging.
    s.input.releaseAll();
    s.frames(1);
    EXPECT_TRUE(s.frame(2).keyUp);
    EXPECT_TRUE(s.frame(2).up);
    ASSERT_EQ(s.frame(2).touches.size(), 1u);
    EXPECT_EQ(s.frame(2).touches[0].phase, TouchPhase::Canceled);
}

TEST(Input, AskingForAMissingTouchLogsAndReturnsAnEmptyTouch) {
    InputScenario s;
    s.frames(1);
    // The capture must exist before getTouch is called, as it is what the message is counted in.
    LogCapture log;
    Touch t = Input::getTouch(2);
    EXPECT_EQ(log.count("no touch 2"), 1);
    EXPECT_EQ(t.position, Vec2());
}

TEST(Input, WithoutAnInputServiceEverythingReadsUntouched) {
    // A bare World is used because InputScenario would create the input service through
    // ensureService, and this test needs it absent.
    World world;
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
}
