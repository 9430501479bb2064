// Generic behaviours driven as a player drives them: scripted pointers and fingers, frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "behaviours/AnimatorGroupTrigger.h"
#include "behaviours/DestorySelf.h"
#include "behaviours/RotateSelf.h"
#include "behaviours/ScaleLoop.h"
#include "behaviours/SmoothMove.h"
#include "behaviours/SmoothRotate.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "support/Scenario.h"

using engine::Vec2;
using engine::Vec3;

namespace {
struct Slider {
    Scenario s;
    engine::ScriptedInput script;
    SmoothMove* move = s.object("slider")->addComponent<SmoothMove>();
    Slider() {
        move->mOperationAxis = SmoothMove::ActionAxis::x;
        move->mMoveAxis = SmoothMove::ActionAxis::x;
        move->mMoveSpeed = 1.0f;
        move->mMaxAxisSpeed = 100.0f;
        move->mLerpSpeed = 0.0f;  // no inertia loss: every move shows
        move->mMaxValue = 100.0f;
        s.frames(1);
    }
    float x() const { return move->transform().localPosition().x; }
    // Presses at frame `start` and moves 20 px right on each following frame.
    void dragRight(std::int64_t start, int frames, std::int64_t pointer = -1) {
        script.drag({100, 500}, {100.0f + 20.0f * frames, 500}, start, frames, pointer);
    }
    std::int64_t frame() const { return engine::Time::frameCount(); }
};
}  // namespace

TEST(SmoothMove, AShortTapNeverMovesTheFourthHeldFrameDoes) {
    Slider t;
    t.dragRight(t.frame() + 1, 2);  // down, two moves, up: three held frames
    t.s.frames(5);
    EXPECT_EQ(t.x(), 0.0f);

    t.dragRight(t.frame() + 1, 4);
    t.s.frames(3);  // the press and two moves: held three frames
    EXPECT_EQ(t.x(), 0.0f);
    t.s.frames(1);  // the fourth held frame moves by that frame's pointer movement
    EXPECT_GT(t.x(), 0.0f);
}

TEST(SmoothMove, ASecondFingerStopsItUntilEveryFingerIsLifted) {
    Slider t;
    std::int64_t f = t.frame();
    t.script.pointerDown({100, 500}, f + 1, 1);
    for (int i = 2; i <= 12; ++i)
        t.script.pointerMove({100.0f + 20 * i, 500}, f + i, 1);
    t.script.pointerDown({400, 800}, f + 7, 2);  // second finger
    t.script.pointerUp({400, 800}, f + 9, 2);    // lifted again; the first stays down
    t.s.frames(6);
    float before = t.x();
    EXPECT_GT(before, 0.0f);
    t.s.frames(6);
    EXPECT_EQ(t.x(), before);
    EXPECT_EQ(t.move->mSpeed, 0.0f);

    t.script.pointerUp({400, 500}, t.frame() + 1, 1);
    t.s.frames(2);
    t.dragRight(t.frame() + 1, 6, 1);  // a fresh one-finger drag moves again
    t.s.frames(6);
    EXPECT_GT(t.x(), before);
}

TEST(SmoothMove, AtItsMaximumItGoesBackButNoFurther) {
    Slider t;
    t.move->mMaxValue = 3.0f;
    t.move->transform().setLocalPosition({3.5f, 0, 0});
    t.dragRight(t.frame() + 1, 8);
    t.s.frames(10);
    EXPECT_FLOAT_EQ(t.x(), 3.5f);

    t.script.drag({500, 500}, {340, 500}, t.frame() + 1, 8);  // leftwards
    t.s.frames(10);
    EXPECT_LT(t.x(), 3.5f);
}

TEST(SmoothRotate, TurnsOnlyAfterAPressOnItsControlAndCoastsAfterRelease) {
    Scenario s;
    engine::ScriptedInput script;
    auto* target = s.object("car");
    auto* rot = s.object("control")->addComponent<SmoothRotate>();
    rot->mTarget = target;
    rot->mOperationAxis = SmoothRotate::ActionAxis::x;
    rot->mMoveAxis = SmoothRotate::ActionAxis::y;
    rot->mMoveSpeed = 1.0f;
    rot->mMaxAxisSpeed = 100.0f;
    rot->mLerpSpeed = 2.0f;
    s.frames(1);
    std::int64_t f = engine::Time::frameCount();
    script.drag({100, 500}, {300, 500}, f + 1, 10);
    s.frames(12);
    EXPECT_EQ(target->transform().localEulerAngles().y, 0.0f);  // never started on its control

    rot->OnStartRotate();
    script.drag({100, 500}, {300, 500}, engine::Time::frameCount() + 1, 10);
    s.frames(11);
    float turned = target->transform().localEulerAngles().y;
    EXPECT_GT(turned, 0.0f);
    s.frames(10);  // released: inertia runs out
    EXPECT_GT(target->transform().localEulerAngles().y, turned);
    EXPECT_FALSE(rot->mIsStartRotate);
}

TEST(GenericBehaviours, DestroyAfterADelayOfZeroOnTheFirstFrame) {
    Scenario s;
    engine::Ref<engine::GameObject> fx(s.object("fx"));
    fx->addComponent<DestorySelf>()->mDelayTime = 0.0f;
    s.frames(1);
    EXPECT_FALSE(fx);

    engine::Ref<engine::GameObject> later(s.object("later"));
    later->addComponent<DestorySelf>()->mDelayTime = 0.5f;
    s.seconds(0.45f);
    EXPECT_TRUE(later);
    s.seconds(0.1f);
    EXPECT_FALSE(later);
}

TEST(GenericBehaviours, SpinAndPulse) {
    Scenario s;
    auto* wheel = s.object("wheel");
    auto* spin = wheel->addComponent<RotateSelf>();
    spin->mTransform = wheel;
    spin->mSpeed = {0, 0, 90};
    auto* coin = s.object("coin");
    auto* pulse = coin->addComponent<ScaleLoop>();
    pulse->mTarget = coin;
    pulse->mScale = 1.5f;
    pulse->mTime = 0.2f;
    s.frames(1);  // starts: the pulse begins with the next tween step
    s.seconds(1.0f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 90.0f, 2.0f);
    s.seconds(1.0f);  // past 180, where a naive read-back of Euler angles would flip
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 180.0f, 2.0f);
    // 0.2 s out, 0.2 s back, for ever: over a later stretch it still swings from 1 to 1.5.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 48; ++i) {
        s.frames(1);
        low = std::min(low, coin->transform().localScale().x);
        high = std::max(high, coin->transform().localScale().x);
    }
    EXPECT_NEAR(low, 1.0f, 0.02f);
    EXPECT_NEAR(high, 1.5f, 0.02f);
}

TEST(GenericBehaviours, GroupTriggerFirstUseOnlyShows) {
    Scenario s;
    auto* group = s.object("tabs")->addComponent<AnimatorGroupTrigger>();
    auto* panel = s.object("panel")->addComponent<engine::Animator>();
    engine::AnimatorController c;
    c.state("Hidden");
    c.state("Shown");
    c.transition(engine::AnimatorController::kAnyState, "Shown", "Show");
    c.transition(engine::AnimatorController::kAnyState, "Hidden", "Hide");
    panel->setController(c);
    s.frames(1);
    group->OnClickTriggerAnimator(panel);
    s.frames(1);
    EXPECT_EQ(group->mAnimator.get(), panel);
    EXPECT_EQ(panel->currentState(), "Shown");
}
