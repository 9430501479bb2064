// Sequences: callbacks and intervals at their frames, appended, joined and inserted tweens with
// their start values, loops, kills from inside and outside, owners and bad edits.
#include <gtest/gtest.h>

#include "TweenScene.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

// Builds sequences from chained calls, steps a TweenScene at 60 frames per second and checks the
// animated value and the journal. A note enters the journal as its text, an at sign and the frame
// it ran on, so the journal shows both order and timing. A sequence is put together before its
// first frame, since it refuses edits after that, and it takes over the timing of the tweens given
// to it. It then ends by itself, by a kill or with its owner.
TEST(Sequence, CallbacksIntervalsAndTweensRunAtTheirFrames) {
    TweenScene s;
    // The tween starts at 0, so -1 would be overwritten at once if it wrote before its turn.
    s.value = -1.0f;
    engine::sequence(s.car)
        .setId("PathTriggerFinish_Sequence")
        .appendCallback(s.note("at once"))
        .appendInterval(0.5f)
        .appendCallback(s.note("after 0.5"))
        .append(s.linear(0.0f, 1.0f, 1.0f))
        .appendCallback(s.note("after the tween"))
        .onComplete(s.note("complete"));
    // A callback at time zero waits for the first frame; it does not run while the sequence is
    // built.
    s.frames(1);
    EXPECT_EQ(s.journal, (Journal{"at once@1"}));
    // Frame 29 is one short of 0.5 s, so the interval has not ended.
    s.frames(28);
    EXPECT_FLOAT_EQ(s.value, -1.0f);  // the tween waits for its place
    // Frame 60 is 1 s, half way through the tween that began at 0.5 s.
    s.frames(31);
    EXPECT_NEAR(s.value, 0.5f, 1e-3f);
    s.frames(30);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    EXPECT_EQ(s.journal,
              (Journal{"at once@1", "after 0.5@30", "after the tween@90", "complete@90"}));
    EXPECT_FALSE(Tweens::isTweening("PathTriggerFinish_Sequence"));
}

TEST(Sequence, ATweenLeavesItsValueAloneUntilItsPlaceComes) {
    TweenScene s;
    const float f0 = 1.0f;
    s.value = f0;
    engine::sequence(s.car)
        .append(s.linear(f0, 2.0f, 0.3f))
        .appendInterval(0.5f)
        .append(s.linear(f0, 1.5f, 0.3f));
    s.frames(18);
    EXPECT_FLOAT_EQ(s.value, 2.0f);
    // Frame 47 is still inside the interval, so the first tween's end value must hold.
    s.frames(29);
    EXPECT_FLOAT_EQ(s.value, 2.0f);
    s.frames(1);  // 0.8 s: the second tween starts, from f0 at once
    EXPECT_NEAR(s.value, f0, 1e-4f);
    s.frames(1);
    // One frame is 1/18 of the 0.3 s tween, which covers a distance of 0.5.
    EXPECT_NEAR(s.value, f0 + 0.5f / 18.0f, 1e-3f);
}

TEST(Sequence, CapturesEachStartValueWhenItsTweenStarts) {
    TweenScene s;
    engine::sequence(s.car)
        .append(
            engine::tweenValue(s.car, s.getValue(), s.setValue(), 5.0f, 0.5f).setEase(Ease::Linear))
        .append(engine::tweenValue(s.car, s.getValue(), s.setValue(), 10.0f, 0.5f)
                    .setEase(Ease::Linear));
    // Frame 45 is 0.25 s into the second tween, half way from 5 to 10. A start value captured
    // while building would be the one from before either tween ran.
    s.frames(45);
    EXPECT_NEAR(s.value, 7.5f, 1e-3f);  // from 5, where the first one ended
}

TEST(Sequence, JoinedAndInsertedTweensRunAlongside) {
    TweenScene s;
    engine::Transform& rig = s.car.transform();
    float fov = 55.0f;
    // The getter and setter hold fov by reference, so it must stay alive for as long as the frames
    // run.
    auto fovTo = [&](float to, float seconds) -> engine::Tween& {
        return engine::tweenValue(
                   s.car, [&] { return fov; }, [&](float v) { fov = v; }, to, seconds)
            .setEase(Ease::Linear);
    };
    // Listed before the earlier tweens on the same value: a finished tween must not keep
    // setting its end value over it.
    engine::Sequence& focus = engine::sequence(s.car);
    // A join starts together with the tween added just before it, here the move at 0 and not the
    // one at 1.5.
    focus.insert(1.5f, fovTo(55.0f, 0.5f))
        .insert(0.0f, engine::tweenLocalPosition(rig, {0, 0, 6}, 1.0f).setEase(Ease::Linear))
        .join(fovTo(30.0f, 0.5f))
        .insertCallback(2.5f, s.note("done"));
    // The last tween ends at 2.0, so it is the callback at 2.5 that sets the length.
    EXPECT_FLOAT_EQ(focus.duration(), 2.5f);
    // At 0.25 s the move is a quarter done, 6 x 0.25 = 1.5, and the joined tween is half way from
    // 55 to 30.
    s.frames(15);
    EXPECT_NEAR(rig.localPosition().z, 1.5f, 1e-3f);
    EXPECT_NEAR(fov, 42.5f, 1e-3f);
    // At 1.25 s both early tweens are over and the one at 1.5 has not begun, so fov rests at 30.
    s.frames(60);
    EXPECT_NEAR(rig.localPosition().z, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fov, 30.0f);
    // At 1.75 s the last tween is half way from 30 back to 55.
    s.frames(30);
    EXPECT_NEAR(fov, 42.5f, 1e-3f);
    s.frames(45);
    EXPECT_FLOAT_EQ(fov, 55.0f);
    EXPECT_EQ(s.journal, (Journal{"done@150"}));
}

TEST(Sequence, AnEndlessLoopRestartsAndRunsItsCallbacksEachPass) {
    TweenScene s;
    engine::Transform& badge = s.car.transform();
    // The pulse of a badge, for ever: out to 1.2, back to 1.
    engine::sequence(s.car)
        .setId("pulse")
        .append(engine::tweenLocalScale(badge, {1.2f, 1.2f, 1.2f}, 0.2f).setEase(Ease::OutCirc))
        .append(engine::tweenLocalScale(badge, {1, 1, 1}, 0.2f).setEase(Ease::InCirc))
        .appendCallback(s.note("pass"))
        .setLoops(engine::kInfiniteLoops);
    // One pass is 0.4 s or 24 frames, so frame 12 is the peak and each further multiple of 24 is
    // back at 1.
    s.frames(12);
    EXPECT_NEAR(badge.localScale().x, 1.2f, 1e-3f);
    s.frames(12);
    EXPECT_NEAR(badge.localScale().x, 1.0f, 1e-3f);
    s.frames(96);
    EXPECT_NEAR(badge.localScale().x, 1.0f, 1e-3f);
    s.frames(3);  // a quarter into the fourth pass: growing again from 1
    // OutCirc at a quarter is sqrt(1 - 0.75^2), about 0.66, so the scale is near 1.13.
    EXPECT_GT(badge.localScale().x, 1.05f);
    EXPECT_LT(badge.localScale().x, 1.2f);
    EXPECT_EQ(s.journal, (Journal{"pass@24", "pass@48", "pass@72", "pass@96", "pass@120"}));
    EXPECT_TRUE(Tweens::isTweening("pulse"));
}

TEST(Sequence, AYoyoLoopPlaysBack) {
    TweenScene y;
    engine::sequence(y.car)
        .appendCallback(y.note("start"))
        .append(y.linear(0.0f, 1.0f, 1.0f))
        .appendCallback(y.note("end"))
        .setLoops(2, LoopType::Yoyo);
    // The first pass takes 60 frames, and 30 frames of the way back leave the value at half.
    y.frames(90);
    EXPECT_NEAR(y.value, 0.5f, 1e-3f);
    y.frames(30);
    EXPECT_NEAR(y.value, 0.0f, 1e-3f);
    // Backwards the callbacks run in reverse order; the one at the turn runs once.
    EXPECT_EQ(y.journal, (Journal{"start@1", "end@60", "start@120"}));
}

TEST(Sequence, KilledFromOutsideOrFromItsOwnCallback) {
    TweenScene s;
    engine::sequence(s.car)
        .setId("RelifeProcess")
        .appendCallback(s.note("place"))
        .appendInterval(0.1f)
        .appendCallback(s.note("camera"))
        .append(s.linear(0.0f, 1.0f, 1.0f).onKill(s.note("tween end")))
        .appendCallback(s.note("last"))
        .onKill(s.note("kill"));
    s.frames(3);
    // Only "place" has run by frame 3. The sequence's own onKill runs first, then that of the
    // tween inside it, although that tween never started.
    EXPECT_EQ(Tweens::kill("RelifeProcess"), 1);
    s.frames(60);
    EXPECT_EQ(s.journal, (Journal{"place@1", "kill@3", "tween end@3"}));

    s.journal.clear();
    engine::sequence(s.car)
        .setId("RelifeProcess")
        .appendCallback(s.note("place"))
        .appendInterval(0.1f)
        .appendCallback(s.note("camera"))
        .append(s.linear(0.0f, 1.0f, 1.0f))
        .appendCallback(s.note("last"))
        .onComplete(s.note("complete"));
    // With true the kill completes the sequence: the callbacks left run in order, the tween takes
    // its end value and onComplete follows, all within this call. The id matches one sequence, as
    // the earlier one is gone.
    EXPECT_EQ(Tweens::kill("RelifeProcess", true), 1);  // before it ever ran
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    EXPECT_EQ(s.journal, (Journal{"place@63", "camera@63", "last@63", "complete@63"}));

    s.journal.clear();
    engine::sequence(s.car)
        .setId("ClearAllList")
        .appendCallback([&] { Tweens::kill("ClearAllList"); })
        .appendCallback(s.note("after the kill"));
    // killAll runs from inside the update and must also take tweens that belong to no sequence,
    // such as "victim", which would otherwise last 60 frames.
    engine::sequence(s.car).appendCallback([] { Tweens::killAll(); });
    s.linear(0.0f, 5.0f, 1.0f).setId("victim");
    s.frames(2);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_FALSE(Tweens::isTweening("victim"));
}

TEST(Sequence, ATweenWhoseOwnerIsGoneIsSkippedAndTheRestPlaysOn) {
    TweenScene s;
    engine::GameObject* prop = s.object("prop");
    float propValue = 0.0f;
    // The tween belongs to prop and the sequence to the car, so destroying prop removes one part
    // and leaves the timeline as it was.
    engine::sequence(s.car)
        .append(engine::tweenFloat(*prop, 0.0f, 1.0f, 1.0f, [&](float v) { propValue = v; })
                    .onKill(s.note("prop tween")))
        .join(s.linear(0.0f, 1.0f, 1.0f))
        .appendCallback(s.note("end"));
    s.frames(30);
    s.world.destroy(prop);
    s.frames(30);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    // "end" keeps its place at frame 60. The onKill note is absent, as a tween whose owner is gone
    // is dropped without its callbacks.
    EXPECT_EQ(s.journal, (Journal{"end@60"}));

    engine::GameObject* owner = s.object("owner");
    engine::sequence(*owner).appendInterval(0.2f).appendCallback(s.note("orphan"));
    // Here the sequence's own owner goes, so the whole sequence goes with it and "orphan" never
    // runs.
    s.world.destroy(owner);
    s.frames(30);
    EXPECT_EQ(s.journal.size(), 1u);
    EXPECT_EQ(engine::TweenSystem::current().liveCount(), 0u);
}

TEST(Sequence, BuildsFromReferencesKeptAcrossStatements) {
    TweenScene s;
    // This reference is held while the loop below creates a thousand tweens, so growing the pool
    // must not move the sequence it refers to.
    engine::Sequence& build = engine::sequence(s.car).setId("build");
    float sum = 0.0f;
    for (int i = 0; i < 1000; ++i) {  // enough new slots to grow the pool many times
        engine::tweenFloat(s.car, 0.0f, 1.0f, 0.5f, [&](float v) { sum += v; });
    }
    engine::Tween& step = s.linear(0.0f, 3.0f, 0.5f);
    build.append(step).appendCallback(s.note("built"));
    s.frames(30);
    EXPECT_FLOAT_EQ(s.value, 3.0f);
    EXPECT_EQ(s.journal, (Journal{"built@30"}));
}

TEST(Sequence, RefusesEditsOnceItRunsAndTweensThatCannotJoin) {
    TweenScene s;
    engine::LogCapture log;
    engine::Tween& shared = s.linear(0.0f, 1.0f, 1.0f);
    engine::Sequence& first = engine::sequence(s.car).setId("first").append(shared);
    // A tween can belong to one sequence only. "first" already has this one, so "second" logs the
    // refusal.
    engine::sequence(s.car).setId("second").append(shared);
    EXPECT_EQ(log.count("sequence \"second\": a tween that has run, ended or joined a sequence"),
              1);

    engine::Tween& loose = s.linear(0.0f, 1.0f, 1.0f).setLoops(engine::kInfiniteLoops);
    // An endless tween would leave the sequence without an end, so it counts as one loop: 1 s + 1
    // s gives the duration of 2 below.
    first.append(loose);
    EXPECT_EQ(log.count("endless loops plays its loop once"), 1);
    EXPECT_FLOAT_EQ(first.duration(), 2.0f);

    s.frames(1);
    engine::Sequence& running = engine::sequence(s.car).setId("third").appendInterval(5.0f);
    engine::Tween& late = s.linear(0.0f, 1.0f, 1.0f).setId("late");
    // This frame starts both "third" and the loose tween "late", which makes the sequence closed
    // to edits and the tween unfit to join another.
    s.frames(1);
    running.appendCallback(s.note("late callback"));
    EXPECT_EQ(log.count("sequence \"third\": cannot change once it has run"), 1);
    engine::sequence(s.car).append(late);
    // The count includes the refusal by "second" above, which has the same wording.
    EXPECT_EQ(log.count("a tween that has run"), 2);
    s.frames(1);
    // The refused callback was not kept for later either.
    EXPECT_TRUE(s.journal.empty());
}
