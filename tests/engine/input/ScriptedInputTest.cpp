// Scripted input: taps, drags and key presses land in the frames they are planned for.
#include <gtest/gtest.h>

#include <memory>

#include "InputSupport.h"

using namespace engine;

TEST(ScriptedInput, TapIsDownOnItsFrameAndUpOnTheNext) {
    InputScenario s;
    // The plan is made before any frame runs. The tap takes two frames, the press in frame 3 and
    // the release in frame 4, so the down edge and the up edge never share a frame.
    s.script.tap({40, 60}, 3);
    s.frames(5);
    EXPECT_FALSE(s.frame(2).down);
    EXPECT_TRUE(s.frame(3).down);
    EXPECT_TRUE(s.frame(3).held);
    EXPECT_EQ(s.frame(3).mouse, Vec2(40, 60));
    EXPECT_TRUE(s.frame(4).up);
    EXPECT_FALSE(s.frame(4).held);
    EXPECT_FALSE(s.frame(5).up);
    // The script stops being pending once its last planned event, the release, has been fed.
    EXPECT_FALSE(s.script.pending());
}

TEST(ScriptedInput, MouseDragMovesInEqualStepsAndFeedsTheMouseAxes) {
    InputScenario s;
    // Start frame 1 and 4 steps take six frames: the press at (100, 100) in frame 1, moves of (25,
    // 10) in frames 2 to 5, and the release in frame 6 without further movement.
    s.script.drag({100, 100}, {200, 140}, 1, 4);
    s.frames(6);
    EXPECT_TRUE(s.frame(1).down);
    EXPECT_FLOAT_EQ(s.frame(1).axisX, 0.0f);
    for (int f = 2; f <= 5; ++f) {
        EXPECT_TRUE(s.frame(f).held) << f;
        EXPECT_EQ(s.frame(f).mouse, Vec2(100 + 25.0f * (f - 1), 100 + 10.0f * (f - 1))) << f;
        EXPECT_FLOAT_EQ(s.frame(f).axisX, 25 * 0.05f) << f;
        EXPECT_FLOAT_EQ(s.frame(f).axisY, 10 * 0.05f) << f;
    }
    EXPECT_TRUE(s.frame(6).up);
    EXPECT_EQ(s.frame(6).mouse, Vec2(200, 140));
    EXPECT_FLOAT_EQ(s.frame(6).axisX, 0.0f);
}

TEST(ScriptedInput, FingerDragReportsPhasesAndDeltas) {
    InputScenario s;
    // The last argument is a finger id, which makes this a touch drag instead of a mouse drag. The
    // 30 units are split into 3 steps of 10 in frames 3 to 5, between the landing in frame 2 and
    // the lift in frame 6.
    s.script.drag({0, 0}, {30, 0}, 2, 3, 5);
    s.frames(6);
    EXPECT_TRUE(s.frame(1).touches.empty());
    ASSERT_EQ(s.frame(2).touches.size(), 1u);
    EXPECT_EQ(s.frame(2).touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.frame(2).touches[0].fingerId, 5);
    EXPECT_TRUE(s.frame(2).down);  // the only finger is the primary pointer
    for (int f = 3; f <= 5; ++f) {
        EXPECT_EQ(s.frame(f).touches[0].phase, TouchPhase::Moved) << f;
        EXPECT_EQ(s.frame(f).touches[0].deltaPosition, Vec2(10, 0)) << f;
    }
    EXPECT_EQ(s.frame(6).touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.frame(6).up);
}

TEST(ScriptedInput, KeyPressHoldAndRelease) {
    InputScenario s;
    s.script.press(Key::Space, 1);
    // Unlike press, which lets go by itself one frame later, hold keeps the key down until the
    // release planned for frame 7.
    s.script.hold(Key::Space, 4);
    s.script.release(Key::Space, 7);
    s.frames(8);
    EXPECT_TRUE(s.frame(1).keyDown);
    EXPECT_TRUE(s.frame(2).keyUp);
    EXPECT_TRUE(s.frame(4).keyDown);
    EXPECT_TRUE(s.frame(5).keyHeld && s.frame(6).keyHeld);
    EXPECT_FALSE(s.frame(6).keyDown);
    EXPECT_TRUE(s.frame(7).keyUp);
    EXPECT_FALSE(s.frame(8).keyHeld);
}

TEST(ScriptedInput, MomentsByTimeLandOnTheFrameThatReachesThem) {
    InputScenario s;  // 60 frames a second: 0.5 s is reached by frame 30
    s.script.tap({1, 1}, InputMoment::atSeconds(0.5));
    s.frames(31);
    EXPECT_FALSE(s.frame(29).down);
    EXPECT_TRUE(s.frame(30).down);
    EXPECT_TRUE(s.frame(31).up);
}

TEST(ScriptedInput, AScriptGoneBeforeItsFrameFeedsNothing) {
    InputScenario s;
    {
        // The inner block destroys this script before frame 2 comes, and its planned tap must go
        // with it.
        ScriptedInput early(s.input);
        early.tap({5, 5}, 2);
    }
    s.frames(3);
    EXPECT_FALSE(s.frame(2).down);
}

TEST(ScriptedInput, AScriptMayOutliveItsWorld) {
    auto world = std::make_unique<World>();
    ScriptedInput script(world->ensureService<InputSystem>());
    script.tap({5, 5}, 2);
    // The input service goes with the world while the script still refers to it. Asking the script
    // afterwards, and destroying it at the end of the test, must work without that service. The
    // tap stays pending because frame 2 never came.
    world.reset();
    EXPECT_TRUE(script.pending());
}
