// Animator scenarios: a panel object with a child, driven headless at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "support/Scenario.h"

using namespace engine;

namespace {

// Writes down the animation events it receives, with the frame they came in.
class EventLog : public Component {
  public:
    std::vector<std::pair<std::int64_t, std::string>> events;

  protected:
    void onAnimationEvent(std::string_view name) override {
        // The name is a view, so it is copied into a string that outlasts the call.
        events.emplace_back(Time::frameCount(), std::string(name));
    }
};

// The members are initialised in this order: the body needs the panel's transform as its parent.
// Clip tracks address the child by its name "Body" and the panel, which carries the animator, by
// an empty path.
struct AnimScenario : Scenario {
    GameObject* panel = object("panel");
    GameObject* body = object("Body", &panel->transform());
    Animator* animator = panel->addComponent<Animator>();

    std::string state() const { return animator->currentState(); }
};

// States A, B, C with still clips; A -> B on "go", C -> A on "back", any -> C on "stop".
AnimatorController threeStates() {
    // The tests rely on A, the first state made, being the one an animator starts in.
    AnimatorController c;
    for (const char* name : {"A", "B", "C"})
        c.state(name).clip(AnimationClip().length(1.0f));
    c.transition("A", "B", "go");
    c.transition("C", "A", "back");
    c.transition(AnimatorController::kAnyState, "C", "stop");
    return c;
}

}  // namespace

TEST(Animator, TriggersFireTransitionsFromTheirStateAndFromAnyState) {
    AnimScenario s;
    s.animator->setController(threeStates());
    s.frames(1);
    EXPECT_EQ(s.state(), "A");

    s.animator->setTrigger("go");
    s.frames(1);
    EXPECT_EQ(s.state(), "B");

    s.animator->setTrigger("back");  // only C listens: dropped, it must not fire later
    s.frames(1);
    EXPECT_EQ(s.state(), "B");
    // "stop" leads to C on the first of the two frames. If the earlier "back" had been kept, it
    // would fire on the second and lead to A, so still being in C shows it was dropped.
    s.animator->setTrigger("stop");
    s.frames(2);
    EXPECT_EQ(s.state(), "C");

    s.animator->setTrigger("back");
    s.frames(1);
    EXPECT_EQ(s.state(), "A");
}

// "stop" applies in any state, C included. Ten frames bring C to about 0.17 s; a restart would put
// the time back near 0, below the value noted before, while an ignored trigger lets it grow.
TEST(Animator, AnyStateTransitionDoesNotRestartTheStatePlaying) {
    AnimScenario s;
    s.animator->setController(threeStates());
    s.animator->setTrigger("stop");
    s.frames(10);
    const float before = s.animator->stateTime();
    s.animator->setTrigger("stop");
    s.frames(1);
    EXPECT_EQ(s.state(), "C");
    EXPECT_GT(s.animator->stateTime(), before);
}

// "flip" leads from A to B and from B back to A. If setting it twice counted twice, the second
// would return the animator to A within the three frames.
TEST(Animator, ATriggerSetTwiceBeforeAStepFiresOnce) {
    AnimScenario s;
    AnimatorController c;
    c.state("A");
    c.state("B");
    c.transition("A", "B", "flip");
    c.transition("B", "A", "flip");
    s.animator->setController(c);
    s.animator->setTrigger("flip");
    s.animator->setTrigger("flip");
    s.frames(3);
    EXPECT_EQ(s.state(), "B");
}

TEST(Animator, ClipPosesTheObjectAndItsChildAtTheClipTime) {
    AnimScenario s;
    Color tint;
    // The clip's colour track has no object to write to; it reaches tint through this binding of
    // the same name.
    s.animator->bindColor("tint", [&](Color c) { tint = c; });
    AnimatorController c;
    c.state("Show").clip(
        AnimationClip()
            .position("Body", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}})
            .rotation("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 180, 0}}})
            .scale("Body", {{0.0f, Vec3::one()}, {0.5f, {2, 2, 2}}}, Interpolation::Stepped)
            .active("Body", {{0.0f, false}, {0.75f, true}})
            .color("tint", {{0.0f, Color::clear()}, {1.0f, Color::white()}}));
    s.animator->setController(c);

    s.frames(15);  // 0.25 s
    // The scale track is stepped and holds its first key until 0.5 s. Interpolated, it would
    // already be 1.5 here.
    EXPECT_NEAR(s.body->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(s.body->activeSelf());

    // Halfway through the linear tracks: 0 to 10 gives 5, 0 to 180 degrees gives 90, and alpha
    // from 0 to 1 gives 0.5.
    s.frames(15);  // 0.5 s
    EXPECT_NEAR(s.body->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(s.panel->transform().localEulerAngles().y, 90.0f, 0.05f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-3f);

    s.frames(30);  // 1 s, the end: held there
    s.frames(30);
    EXPECT_NEAR(s.body->transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(s.body->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(s.body->activeSelf());
}

// Two demands on a clip that holds still. Writing the same pose again must not mark the child's
// transform as changed, yet a body moved by other code must be back in the clip's pose after one
// frame, so the animator cannot simply skip the write once it has posed the object.
TEST(Animator, AHeldPoseLeavesTheWorldPosesBelowFreshAndPutsBackWhatWasMoved) {
    AnimScenario s;
    GameObject* leaf = s.object("leaf", &s.body->transform());
    AnimatorController c;
    c.state("Hold").clip(AnimationClip()
                             .position("Body", {{0.0f, {1, 2, 0}}})
                             .rotation("Body", {{0.0f, {0, 0, 30}}})
                             .scale("Body", {{0.0f, {2, 2, 1}}}));
    s.animator->setController(c);
    s.frames(2);
    const Vec3 posed = leaf->transform().position();
    leaf->transform().localToWorldMatrix();  // fresh from here on
    const std::uint64_t stamp = leaf->transform().changeStamp();
    s.frames(3);
    EXPECT_EQ(leaf->transform().changeStamp(), stamp) << "the same values written again";

    Transform& body = s.body->transform();
    body.setLocalPosition({5, 5, 5});
    body.setLocalEulerAngles({0, 0, 90});
    body.setLocalScale({1, 1, 1});
    s.frames(1);
    EXPECT_EQ(body.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(body.localRotation(), Quat::euler({0, 0, 30}));
    EXPECT_EQ(body.localScale(), (Vec3{2, 2, 1}));
    // The leaf hangs below the body, so its world position is right again only if the body's
    // restored pose reached it.
    EXPECT_EQ(leaf->transform().position(), posed);

    body.setLocalPosition({1, 2, -0.0f});  // equal to the clip's value, but not the same value
    s.frames(1);
    // -0.0f == 0.0f is true, so an equality check would miss the difference; the sign bit shows
    // that the clip's own 0 was written.
    EXPECT_FALSE(std::signbit(body.localPosition().z));
}

TEST(Animator, AnimatorsRunOnScaledTime) {
    AnimScenario s;
    AnimatorController c;
    c.state("Move").clip(AnimationClip().position("", {{0.0f, {}}, {1.0f, {0, 4, 0}}}));
    s.animator->setController(c);
    // Sixty frames are 1 s of real time but 0.5 s at this scale, half of the clip, so y is 2 and
    // not 4.
    Time::setTimeScale(0.5f);
    s.frames(60);
    EXPECT_NEAR(s.panel->transform().localPosition().y, 2.0f, 1e-3f);
}

TEST(Animator, EventsReachEveryComponentOfTheObjectOncePerPass) {
    AnimScenario s;
    auto* first = s.panel->addComponent<EventLog>();
    auto* second = s.panel->addComponent<EventLog>();
    auto* child = s.body->addComponent<EventLog>();
    AnimatorController c;
    // Fifteen frames reach 0.25 s and sixteen about 0.267 s, so "Hit" at 0.26 s arrives in frame
    // 16. "Begin" at time 0 arrives in the first frame.
    c.state("Once").clip(AnimationClip().length(1.0f).event(0.0f, "Begin").event(0.26f, "Hit"));
    c.state("Loop").clip(AnimationClip().length(0.5f).loop().event(0.1f, "Tick"));
    // The empty trigger name makes the transition wait for nothing but the exit time, here one
    // full pass of the clip.
    c.transition("Once", "Loop", "").exitTime(1.0f);
    s.animator->setController(c);

    s.frames(60 + 70);  // the single pass, then 70 frames (about 1.15 s) of the loop

    using Seen = std::vector<std::pair<std::int64_t, std::string>>;
    const Seen once = {{1, "Begin"}, {16, "Hit"}};
    ASSERT_GE(first->events.size(), 2u);
    EXPECT_EQ(Seen(first->events.begin(), first->events.begin() + 2), once);
    EXPECT_EQ(first->events.size(), 2u + 3u);  // Tick at 0.1, 0.6 and 1.1 s into the loop
    EXPECT_EQ(second->events, first->events);
    // Events go to components on the animator's own object and not to its children.
    EXPECT_TRUE(child->events.empty());
}

TEST(Animator, AnInactiveAnimatorNeitherMovesNorKeepsTriggers) {
    AnimScenario s;
    AnimatorController c = threeStates();
    // Replaces B's still clip with one that moves the panel, so a running animator would show in
    // the position compared below.
    c.state("B").clip(AnimationClip().position("", {{0.0f, {}}, {1.0f, {1, 1, 1}}}));
    s.animator->setController(c);
    s.panel->setActive(false);
    s.animator->setTrigger("go");
    s.frames(30);
    s.panel->setActive(true);
    s.frames(1);
    // A trigger kept from the inactive time would have led to B in this frame.
    EXPECT_EQ(s.state(), "A");

    s.animator->setTrigger("go");
    s.frames(1);
    // Disabled while B plays. Twenty more frames of its clip would move the panel by about a third
    // of a unit on each axis.
    s.animator->setEnabled(false);
    const Vec3 frozen = s.panel->transform().localPosition();
    s.frames(20);
    EXPECT_EQ(s.panel->transform().localPosition(), frozen);
}

TEST(Animator, ATransitionWithExitTimeKeepsItsTriggerUntilTheClipHasPlayed) {
    AnimScenario s;
    AnimatorController c;
    c.state("Shown").clip(AnimationClip().length(0.5f));
    c.state("Hidden");
    // The exit time counts in clip lengths: 1.0 of this 0.5 s clip is 30 frames, so the state is
    // still "Shown" after 29 and "Hidden" by 32. Unlike a trigger that no transition from the
    // current state uses, this one has to survive the wait.
    c.transition("Shown", "Hidden", "HidePanel").exitTime(1.0f);
    s.animator->setController(c);
    s.animator->setTrigger("HidePanel");
    s.frames(29);
    EXPECT_EQ(s.state(), "Shown");
    s.frames(3);
    EXPECT_EQ(s.state(), "Hidden");
}

TEST(Animator, BoolParametersGateTransitions) {
    AnimScenario s;
    AnimatorController c;
    c.state("Idle");
    c.state("Run");
    // No trigger and no exit time: the bool is the sole condition, so the state holds for as long
    // as "moving" is unset and changes in the frame after it becomes true.
    c.transition("Idle", "Run", "").whenBool("moving", true);
    s.animator->setController(c);
    s.frames(5);
    EXPECT_EQ(s.state(), "Idle");
    s.animator->setBool("moving", true);
    s.frames(1);
    EXPECT_EQ(s.state(), "Run");
}

TEST(Animator, UnknownStatesAndBindingsAreReportedOnce) {
    AnimScenario s;
    LogCapture log;
    AnimatorController c;
    c.state("A").clip(AnimationClip().length(1.0f).value("alpha", {{0.0f, 1.0f}}));
    c.transition("A", "Nowhere", "go");
    s.animator->setController(c);
    // Reported as soon as the controller is set, before a frame has run.
    EXPECT_EQ(log.count("names an unknown state"), 1);
    EXPECT_FALSE(s.animator->play("Missing"));
    EXPECT_EQ(log.count("no state \"Missing\""), 1);
    s.animator->setTrigger("go");
    s.frames(10);
    // The transition's target does not exist, so the trigger leaves the animator where it was.
    EXPECT_EQ(s.state(), "A");
    // The track is evaluated over ten frames, but its missing binding is logged a single time.
    EXPECT_EQ(log.count("no float binding \"alpha\""), 1);
}

// Each frame poses the child that bears the track's name then: after a rename, a new child, a
// move to another parent or a destruction, not the one posed before.
TEST(Animator, TracksPoseTheChildOfTheirNameAsTheChildrenChange) {
    AnimScenario s;
    LogCapture log;
    // Differs from zero on every axis, so a child that was posed can be told from one just reset
    // to zero.
    const Vec3 held{1, 2, 3};
    AnimatorController c;
    c.state("Hold").clip(AnimationClip().position("Body/Wheel", {{0.0f, held}}));
    s.animator->setController(c);
    GameObject* wheel = s.object("Wheel", &s.body->transform());
    s.frames(2);
    EXPECT_EQ(wheel->transform().localPosition(), held);

    // Resets the child to zero, runs one frame and tells whether the clip put it back to the held
    // position, that is, whether the track found this child.
    const auto frameMoves = [&](GameObject* o) {
        o->transform().setLocalPosition(Vec3::zero());
        s.frames(1);
        return o->transform().localPosition() == held;
    };
    wheel->setName("Spare");
    GameObject* second = s.object("Wheel", &s.body->transform());
    EXPECT_FALSE(frameMoves(wheel));
    EXPECT_TRUE(frameMoves(second));

    wheel->setName("Wheel");  // now first of the two of that name
    EXPECT_TRUE(frameMoves(wheel));
    EXPECT_FALSE(frameMoves(second));

    // Directly under the panel the wheel no longer matches the path "Body/Wheel", although its
    // name is right, so the second child takes over.
    wheel->transform().setParent(&s.panel->transform(), false);
    EXPECT_FALSE(frameMoves(wheel));
    EXPECT_TRUE(frameMoves(second));

    s.world.destroy(second);
    // Two frames without a matching child give one message, not one for each frame.
    s.frames(2);
    EXPECT_EQ(log.count("no child \"Body/Wheel\""), 1);
    wheel->transform().setParent(&s.body->transform(), false);
    // A failed search must not be final: the track finds the wheel again once it is back under the
    // body.
    EXPECT_TRUE(frameMoves(wheel));
}
