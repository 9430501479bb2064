// Timed sequences: coroutine waits and delayed calls by name, all on scaled game time, and
// their end with the component that owns them.
#include <gtest/gtest.h>

#include "support/Scenario.h"

using engine::Coroutine;
using engine::Ref;

namespace {
// Exercises coroutines and named delayed calls that belong to a component. The coroutines append a
// word to the component's step list at the points they reach, and the tests run frames of 1/60 s
// and look at the list, so both the order and the frame of a resume are visible. The delayed calls
// count in local variables instead. Timed waits follow game time, so a smaller time scale
// stretches them over more frames.
class Sequencer : public engine::Component {
  public:
    std::vector<std::string> steps;
    bool gate = false;
};

// Goes through one wait of each kind and notes a step after it. The coroutine keeps self as a bare
// pointer, so it must not be resumed once that component is gone.
Coroutine waitsInTurn(Sequencer* self) {
    self->steps.push_back("begin");
    co_await engine::WaitForSeconds{1.0f};
    self->steps.push_back("after 1s");
    co_await engine::NextFrame{};
    self->steps.push_back("next frame");
    co_await engine::WaitUntil{[self] { return self->gate; }};
    self->steps.push_back("gate");
    co_await engine::WaitForEndOfFrame{};
    self->steps.push_back("end of frame");
}

Coroutine inner(Sequencer* self) {
    self->steps.push_back("inner begin");
    co_await engine::WaitForSeconds{0.5f};
    self->steps.push_back("inner end");
}

// Awaiting inner() runs it to its first wait at once and holds outer() until it has ended.
Coroutine outer(Sequencer* self) {
    co_await inner(self);
    self->steps.push_back("outer after inner");
    co_await inner(self);
    self->steps.push_back("outer end");
}

// Never returns, so it ends only when stopped from outside.
Coroutine forever(Sequencer* self) {
    for (;;) {
        self->steps.push_back("tick");
        co_await engine::NextFrame{};
    }
}
}  // namespace

TEST(Coroutines, RunToTheFirstWaitAtOnceThenResumeWhenEachWaitIsOver) {
    Scenario s;
    auto* seq = s.object("seq")->addComponent<Sequencer>();
    seq->startCoroutine(waitsInTurn(seq));
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
    s.frames(59);  // 59/60 s
    EXPECT_EQ(seq->steps.size(), 1u);
    s.frames(1);
    EXPECT_EQ(seq->steps.back(), "after 1s");
    s.frames(1);
    EXPECT_EQ(seq->steps.back(), "next frame");
    s.frames(5);
    EXPECT_EQ(seq->steps.back(), "next frame");
    seq->gate = true;
    s.frames(1);  // the condition holds: resumed, then the end of the same frame
    EXPECT_EQ(seq->steps.back(), "end of frame");
}

TEST(Coroutines, WaitsRunOnScaledTime) {
    Scenario s;
    auto* seq = s.object("seq")->addComponent<Sequencer>();
    engine::Time::setTimeScale(0.25f);
    seq->startCoroutine(waitsInTurn(seq));
    s.frames(239);  // 0.25 x 239/60 s of game time
    EXPECT_EQ(seq->steps.size(), 1u);
    // The 240th frame brings the game time to 0.25 x 240/60 = 1 s.
    s.frames(1);
    EXPECT_EQ(seq->steps.back(), "after 1s");
}

TEST(Coroutines, NestedSequencesRunToTheirEndFirst) {
    Scenario s;
    auto* seq = s.object("seq")->addComponent<Sequencer>();
    seq->startCoroutine(outer(seq));
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner begin"}));
    // This passes the first 0.5 s wait. The second inner() begins in the same resume, and its own
    // wait lasts until about 1 s.
    s.seconds(0.52f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner begin", "inner end", "outer after inner",
                                                    "inner begin"}));
    s.seconds(0.52f);
    EXPECT_EQ(seq->steps.back(), "outer end");
}

TEST(Coroutines, EndWithTheirOwnerAndStopWhenItsObjectIsDeactivated) {
    Scenario s;
    auto* seq = s.object("seq")->addComponent<Sequencer>();
    auto id = seq->startCoroutine(forever(seq));
    s.frames(3);
    // One tick at the start and one for each of the three frames.
    EXPECT_EQ(seq->steps.size(), 4u);
    seq->stopCoroutine(id);
    s.frames(2);
    EXPECT_EQ(seq->steps.size(), 4u);

    // The fifth tick comes at once. Deactivating drops the routine and activating again does not
    // bring it back, so the two frames add nothing.
    seq->startCoroutine(forever(seq));
    seq->gameObject().setActive(false);
    seq->gameObject().setActive(true);
    s.frames(2);
    EXPECT_EQ(seq->steps.size(), 5u);
    EXPECT_EQ(seq->startCoroutine(Coroutine{}), 0u);

    auto* other = s.object("other")->addComponent<Sequencer>();
    Ref<Sequencer> ref(other);
    other->startCoroutine(forever(other));
    s.world.destroy(&other->gameObject());
    s.frames(3);  // its frame is gone; the scheduler never touches it again
    EXPECT_FALSE(ref);
}

TEST(DelayedCalls, RunByNameOnScaledTimeAndCanBeCancelled) {
    Scenario s;
    auto* seq = s.object("car")->addComponent<Sequencer>();
    int destroyed = 0;
    int ticks = 0;
    seq->invoke("DestorySelf", 3.0f, [&] { ++destroyed; });
    seq->invokeRepeating("Tick", 0.0f, 1.0f, [&] { ++ticks; });
    EXPECT_TRUE(seq->isInvoking("DestorySelf"));
    engine::Time::setTimeScale(0.5f);
    // 5.9 s at half speed is 2.95 s of game time, just short of 3; the next 0.2 s bring it to
    // 3.05.
    s.seconds(5.9f);
    EXPECT_EQ(destroyed, 0);
    s.seconds(0.2f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(seq->isInvoking("DestorySelf"));
    EXPECT_EQ(ticks, 4);  // at 0, 1, 2 and 3 s of game time

    seq->cancelInvoke("Tick");
    // These 2 s of game time, up to 5.05, would have brought ticks at 4 and 5.
    s.seconds(4.0f);
    EXPECT_EQ(ticks, 4);

    seq->invoke("Later", 1.0f, [&] { ++destroyed; });
    s.world.destroy(seq);
    // 1.5 s of game time is past the 1 s delay, so only the end of the component keeps the call
    // from running.
    s.seconds(3.0f);
    EXPECT_EQ(destroyed, 1);
}
