// Tweens on their own: values over time, start values, transform tweens, delays, loops, kills,
// the owner's lifetime, the time scale and bad input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TweenScene.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vec3;

namespace {
// Checks tweens in a headless world that advances in frames of a sixtieth of a second. The tests
// build a fresh TweenScene, start tweens owned by an object or component in it, step frames and
// compare the driven value with the fraction of the length that has passed. Callbacks go into the
// scene's journal with their frame number, so both their order and their timing are checked. Panel
// is empty because it has to do nothing but own a tween.
struct Panel : engine::Component {};

// Allows 0.001 per axis, since a sixtieth of a second has no exact float form and the steps add up
// with rounding.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}
}  // namespace

TEST(Tween, RunsFromTheFirstFrameToItsEndAndCompletesOnce) {
    TweenScene s;
    s.linear(0.0f, 10.0f, 1.0f).setId("bar").onComplete(s.note("complete")).onKill(s.note("kill"));
    s.frames(1);
    // A tween made before a frame already moves in that frame: 10 / 60 is about 0.167, not 0.
    EXPECT_NEAR(s.value, 10.0f / 60.0f, 1e-4f);
    s.frames(29);
    EXPECT_NEAR(s.value, 5.0f, 1e-3f);
    EXPECT_TRUE(Tweens::isTweening("bar"));
    s.frames(30);
    EXPECT_FLOAT_EQ(s.value, 10.0f);
    // The second ends on frame 60, where onComplete runs before onKill. A tween that ends by
    // itself reports both.
    EXPECT_EQ(s.journal, (Journal{"complete@60", "kill@60"}));
    EXPECT_FALSE(Tweens::isTweening("bar"));
    // Runs on past the end, so a repeated callback would show up as a third journal entry.
    s.frames(10);
    EXPECT_EQ(s.journal.size(), 2u);
    EXPECT_EQ(engine::TweenSystem::current().liveCount(), 0u);
}

TEST(Tween, ReadsItsStartValueWhenItStartsAfterItsDelay) {
    TweenScene s;
    s.value = 1.0f;
    // Takes a getter instead of a start value, so the start is read later, when the delay is over.
    engine::tweenValue(s.car, s.getValue(), s.setValue(), 9.0f, 0.5f)
        .setEase(Ease::Linear)
        .setDelay(0.5f);
    // Half of the 30 delay frames: nothing has been written yet.
    s.frames(15);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    s.value = 5.0f;  // changed while the tween waits
    s.frames(15);
    EXPECT_FLOAT_EQ(s.value, 5.0f);
    s.frames(15);
    // Frame 45 is halfway through the 30 moving frames. From 5 to 9 that gives 7; a start of 1
    // read at creation would give 5.
    EXPECT_NEAR(s.value, 7.0f, 1e-3f);
    s.frames(15);
    EXPECT_FLOAT_EQ(s.value, 9.0f);
}

TEST(Tween, MovesTurnsAndScalesTransforms) {
    TweenScene s;
    engine::Transform& rig = s.object("rig")->transform();
    rig.setPosition({10, 0, 0});
    engine::Transform& body = s.object("body", &rig)->transform();
    body.setLocalEulerAngles({0, 350, 0});

    // The target is in world space although body hangs under rig at x = 10. It moves from (10, 0,
    // 0) to (20, 0, 4), so halfway is (15, 0, 2); a target taken as local would end at x = 30.
    engine::tweenPosition(body, {20, 0, 4}, 1.0f).setEase(Ease::Linear);
    engine::tweenLocalRotation(body, Vec3{0, 10, 0}, 1.0f).setEase(Ease::Linear);
    engine::tweenLocalScale(s.car.transform(), {2, 2, 2}, 1.0f).setEase(Ease::Linear);
    s.frames(30);
    expectNear(body.position(), {15, 0, 2});
    // 350 to 10 degrees goes through 0, not through 180.
    EXPECT_LT(engine::Quat::angle(body.localRotation(), engine::Quat::identity()), 0.1f);
    expectNear(s.car.transform().localScale(), {1.5f, 1.5f, 1.5f});
    s.frames(30);
    expectNear(body.position(), {20, 0, 4});
    EXPECT_LT(engine::Quat::angle(body.localRotation(), engine::Quat::euler(0, 10, 0)), 0.1f);
    expectNear(s.car.transform().localScale(), {2, 2, 2});
}

TEST(Tween, AnAxisTweenLeavesTheOtherCoordinatesToTheirOwners) {
    TweenScene s;
    engine::Transform& body = s.object("body")->transform();
    body.setLocalPosition({0, 0, 0});
    engine::tweenLocalPosition(body, engine::Axis::Y, 2.0f, 1.0f).setEase(Ease::Linear);
    s.frames(30);
    body.setLocalPosition({7, body.localPosition().y, 3});  // the path moves the car meanwhile
    s.frames(30);
    // The tween writes y alone, so the x and z set halfway survive its last 30 frames. Writing the
    // whole vector from its start would put them back to 0.
    expectNear(body.localPosition(), {7, 2, 3});
}

TEST(Tween, LoopsRestartOrComeBackAndEndlessLoopsKeepGoing) {
    struct Case {
        LoopType type;
        float at45, at60;  // values after 45 and 60 frames
    };
    // Two loops of half a second make 60 frames. Restart ends on the end value, Yoyo back on the
    // start value.
    for (Case c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Yoyo, 0.5f, 0.0f}}) {
        TweenScene s;
        s.linear(0.0f, 1.0f, 0.5f).setLoops(2, c.type).onComplete(s.note("complete"));
        s.frames(15);
        EXPECT_NEAR(s.value, 0.5f, 1e-3f);
        s.frames(21);
        // Frame 36 is 6 frames into the second loop of 30: 6 / 30 = 0.2 when restarted, 1 - 0.2 =
        // 0.8 on the way back. This sample tells the types apart, as at frame 45 both pass 0.5.
        EXPECT_NEAR(s.value, c.type == LoopType::Restart ? 0.2f : 0.8f, 1e-3f);
        s.frames(9);
        EXPECT_NEAR(s.value, c.at45, 1e-3f);
        s.frames(15);
        EXPECT_NEAR(s.value, c.at60, 1e-3f);
        // Completion belongs to the whole run, so the end of the first loop at frame 30 is not
        // journaled.
        EXPECT_EQ(s.journal, (Journal{"complete@60"}));
    }

    TweenScene s;
    s.linear(0.0f, 1.0f, 0.5f).setLoops(engine::kInfiniteLoops, LoopType::Yoyo).setId("pulse");
    s.seconds(10.25f);
    EXPECT_TRUE(Tweens::isTweening("pulse"));
    // 10.25 s is 20 loops and half of the next, which is 0.5 in either direction. The wider
    // tolerance leaves room for rounding over some 615 frames.
    EXPECT_NEAR(s.value, 0.5f, 1e-2f);
}

TEST(Tween, KillStopsItWhereItIsAndCompleteJumpsToTheEnd) {
    TweenScene s;
    bool picking = true;  // the lane-change flag: cleared however the move ends
    s.linear(0.0f, 10.0f, 1.0f)
        .setId("MoveHorizontalcar")
        .onComplete(s.note("complete"))
        .onKill([&] { picking = false; });
    s.frames(30);
    // A plain kill returns how many tweens it ended, runs onKill at once and skips onComplete. The
    // value stays at the 5 reached after 30 of 60 frames.
    EXPECT_EQ(Tweens::kill("MoveHorizontalcar"), 1);
    EXPECT_FALSE(picking);
    EXPECT_FALSE(Tweens::isTweening("MoveHorizontalcar"));
    s.frames(10);
    EXPECT_NEAR(s.value, 5.0f, 1e-3f);
    EXPECT_TRUE(s.journal.empty());

    picking = true;
    s.linear(5.0f, 0.0f, 1.0f).setId("MoveHorizontalcar").onKill([&] { picking = false; });
    s.frames(6);
    // Six of 60 frames take a tenth off: 5 - 0.5 = 4.5.
    EXPECT_NEAR(s.value, 4.5f, 1e-3f);  // the new tween under the same identifier runs
    s.frames(60);
    // This tween ran to its end instead of being killed, and onKill cleared the flag all the same.
    EXPECT_FALSE(picking);

    // Two tweens may share an identifier; a kill by that identifier reaches both.
    s.linear(0.0f, 3.0f, 1.0f).setId("AddMoney").setDelay(2.0f).onComplete(s.note("money"));
    s.linear(0.0f, 3.0f, 1.0f).setId("AddMoney").onComplete(s.note("money"));
    s.frames(1);
    EXPECT_EQ(Tweens::kill("AddMoney", true), 2);  // the waiting one completes as well
    EXPECT_FLOAT_EQ(s.value, 3.0f);
    // The frames so far are 30 + 10 + 6 + 60 + 1 = 107, and completing by kill runs the callbacks
    // at once, in the current frame.
    EXPECT_EQ(s.journal, (Journal{"money@107", "money@107"}));
    EXPECT_EQ(Tweens::kill("AddMoney"), 0);
    EXPECT_EQ(Tweens::kill(""), 0);
}

TEST(Tween, KillAllEndsEveryTweenAndSequence) {
    TweenScene s;
    float other = 0.0f;
    s.linear(0.0f, 1.0f, 1.0f).setId("a");
    engine::tweenFloat(s.car, 0.0f, 2.0f, 1.0f, [&](float v) { other = v; }).setId("b");
    engine::sequence(s.car).setId("c").appendInterval(1.0f).appendCallback(s.note("late"));
    s.frames(6);
    // A sequence counts as one, so two tweens and a sequence make 3.
    EXPECT_EQ(Tweens::killAll(), 3);
    s.frames(120);
    EXPECT_FALSE(Tweens::isTweening("a") || Tweens::isTweening("b") || Tweens::isTweening("c"));
    // Stopped after 6 of 60 frames, so 0.1 remains even though the 120 frames since would have
    // finished it.
    EXPECT_NEAR(s.value, 0.1f, 1e-3f);
    EXPECT_TRUE(s.journal.empty());

    s.linear(0.0f, 1.0f, 1.0f);
    engine::tweenFloat(s.car, 0.0f, 2.0f, 1.0f, [&](float v) { other = v; });
    engine::sequence(s.car).appendInterval(1.0f).appendCallback(s.note("late"));
    s.frames(1);
    // These three have no identifiers, which killAll does not need. Completing takes the sequence
    // through its interval to the callback within this call, at frame 6 + 120 + 1 = 127.
    EXPECT_EQ(Tweens::killAll(true), 3);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(s.journal, (Journal{"late@127"}));
}

TEST(Tween, DiesSilentlyWithItsOwner) {
    TweenScene s;
    engine::GameObject* ghost = s.object("ghost");
    engine::tweenFloat(*ghost, 0.0f, 1.0f, 1.0f, s.setValue())
        .setId("ghost")
        .onUpdate(s.note("update"))
        .onComplete(s.note("complete"))
        .onKill(s.note("kill"));
    engine::tweenLocalPosition(ghost->transform(), {5, 0, 0}, 1.0f);
    s.frames(2);
    s.world.destroy(ghost);
    s.frames(1);  // the object is freed at the end of this frame
    // The object still lives through frame 3, hence the third update. Its end calls neither
    // onComplete nor onKill, so an owner must not count on them for its cleanup.
    EXPECT_EQ(s.journal, (Journal{"update@1", "update@2", "update@3"}));
    EXPECT_FALSE(Tweens::isTweening("ghost"));
    // Asking for completion finds nothing either, as the tween went with its owner.
    EXPECT_EQ(Tweens::kill("ghost", true), 0);
    s.frames(70);
    EXPECT_EQ(s.journal.size(), 3u);
    EXPECT_EQ(engine::TweenSystem::current().liveCount(), 0u);

    // A component can own a tween too.
    auto* panel = s.car.addComponent<Panel>();
    engine::tweenFloat(*panel, 0.0f, 1.0f, 1.0f, s.setValue()).onKill(s.note("panel"));
    // Destroys the component alone; the car lives on, yet the tween ends because its owner is the
    // panel. The journal staying at 3 shows that onKill was not called.
    s.world.destroy(panel);
    s.frames(70);
    EXPECT_EQ(s.journal.size(), 3u);
}

TEST(Tween, RunsOnScaledGameTime) {
    TweenScene s;
    engine::Time::setTimeScale(0.5f);
    s.linear(0.0f, 1.0f, 1.0f);
    s.frames(60);
    // 60 frames at half speed are half a second of game time, half of the tween.
    EXPECT_NEAR(s.value, 0.5f, 1e-3f);
    engine::Time::setTimeScale(0.0f);
    s.frames(60);
    EXPECT_NEAR(s.value, 0.5f, 1e-3f);
}

TEST(Tween, AZeroLengthTweenSetsItsEndValueOnItsFirstStep) {
    TweenScene s;
    s.value = 99.0f;
    s.linear(99.0f, 99.0f, 0.0f).onComplete(s.note("complete"));
    // A pass of no length could repeat forever within one step, so an endless loop of zero length
    // completes after its first step instead.
    s.linear(0.0f, 42.0f, 0.0f).setLoops(engine::kInfiniteLoops).onComplete(s.note("endless"));
    // Creating a tween writes nothing: neither the 0 nor the 42 of the second one has arrived.
    EXPECT_FLOAT_EQ(s.value, 99.0f);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.value, 42.0f);
    EXPECT_EQ(s.journal, (Journal{"complete@1", "endless@1"}));
}

TEST(Tween, TheNewerOfTwoTweensOnOneValueSetsIt) {
    TweenScene s;
    s.linear(0.0f, 1.0f, 1.0f).setId("short");
    s.linear(100.0f, 200.0f, 10.0f).setId("older");
    s.frames(1);
    Tweens::kill("short");
    s.frames(1);  // frees the first tween's place in the pool
    // The update order must follow age and not the place in the pool. If this tween ran before
    // "older" because it took the freed place, the value would end at 100 + 100 * 3 / 600 = 100.5.
    s.linear(-5.0f, -5.0f, 10.0f).setId("newer");
    s.frames(1);
    EXPECT_FLOAT_EQ(s.value, -5.0f);
}

TEST(Tween, OneMadeInACallbackStartsOnTheNextFrame) {
    TweenScene s;
    float second = -1.0f;
    // Lasts exactly one frame, so its callback makes the second tween while the system is in the
    // middle of an update.
    s.linear(0.0f, 1.0f, 1.0f / 60.0f).onComplete([&] {
        engine::tweenFloat(s.car, 0.0f, 1.0f, 1.0f, [&](float v) {
            second = v;
        }).setEase(Ease::Linear);
    });
    s.frames(1);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    // Still untouched: the new tween takes no step in the frame that made it.
    EXPECT_FLOAT_EQ(second, -1.0f);
    s.frames(1);
    EXPECT_NEAR(second, 1.0f / 60.0f, 1e-4f);
}

TEST(Tween, BadTimesAreReportedAndReadAsZero) {
    TweenScene s;
    engine::LogCapture log;
    s.linear(0.0f, 4.0f, -2.0f).setDelay(-1.0f).setLoops(0);
    // One report for the length of -2 and one for the delay of -1; the loop count has its own
    // message.
    EXPECT_EQ(log.count("is not a valid time"), 2);
    EXPECT_EQ(log.count("0 loops is not valid"), 1);
    s.frames(1);
    // With both times read as zero, the tween reaches its end on the first step.
    EXPECT_FLOAT_EQ(s.value, 4.0f);
}

TEST(Tween, ACallbackThatThrowsStopsOnlyItsOwnTween) {
    TweenScene s;
    engine::LogCapture log;
    float other = 0.0f;
    s.linear(0.0f, 1.0f, 1.0f).setId("faulty").onUpdate([] { throw std::runtime_error("boom"); });
    engine::tweenFloat(s.car, 0.0f, 1.0f, 1.0f, [&](float v) { other = v; });
    s.frames(60);
    // The callback throws on its first call and is not called again, so 60 frames leave one
    // message, which names the tween by its identifier.
    EXPECT_EQ(log.count("tween \"faulty\" stopped: boom"), 1);
    EXPECT_FALSE(Tweens::isTweening("faulty"));
    EXPECT_FLOAT_EQ(other, 1.0f);
}
