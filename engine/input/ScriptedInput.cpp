// Planned input events, fed into InputSystem by a feeder at the start of each frame.
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// Unscaled time adds up frame times in floating point; a moment at exactly n frames' worth
// of seconds must not slip to the frame after.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The feeder captures the plan by shared pointer and not `this`, because InputSystem may still
// call it after this object is gone. Events planned here and events taken out by feed() live in
// that one Plan, so what is planned later reaches the feeder without registering again.
ScriptedInput::ScriptedInput(InputSystem& input) : plan_(std::make_shared<Plan>()) {
    std::shared_ptr<Plan> plan = plan_;
    input.addFeeder([plan](InputSystem& in, std::int64_t frame) { return feed(*plan, in, frame); });
}

ScriptedInput::~ScriptedInput() {
    // Steps still waiting are dropped with the object: the next feed() sees the flag and returns
    // false before it runs any of them.
    plan_->detached = true;
}

void ScriptedInput::at(InputMoment when, Step step, int framesLater) {
    Planned p{when, framesLater, std::move(step)};
    // A moment given by frame is known at once. One given in seconds keeps resolvedFrame at -1
    // until feed() finds that its time has come.
    if (when.seconds < 0.0) p.resolvedFrame = when.frame;
    p.order = plan_->nextOrder++;
    plan_->events.push_back(std::move(p));
}

bool ScriptedInput::pending() const {
    return !plan_->events.empty();
}

// Splits the plan into events due by this frame and events still waiting, then runs the due ones
// in time order. Without a world the time counts as 0, so moments at a later second keep waiting
// while frame moments still fire.
bool ScriptedInput::feed(Plan& plan, InputSystem& input, std::int64_t frame) {
    if (plan.detached) return false;
    World* world = World::currentOrNull();
    const double now = world ? world->clock().unscaledTime() : 0.0;
    std::vector<Planned> due;
    std::vector<Planned> later;
    for (Planned& p : plan.events) {
        // The frame is fixed once, and later parts count from it: a tap at 1.5 seconds first
        // reached on frame 90 presses on 90 and lifts on 91, however long those frames take.
        if (p.resolvedFrame < 0 && now + kTimeSlack >= p.when.seconds) p.resolvedFrame = frame;
        // The comparison is <= and not ==, so an event planned for a frame already past is fed at
        // the next chance instead of waiting forever.
        if (p.resolvedFrame >= 0 && p.resolvedFrame + p.framesLater <= frame)
            due.push_back(std::move(p));
        else
            later.push_back(std::move(p));
    }
    // The waiting list goes back before any step runs, so a step may call at() without disturbing
    // a loop over plan.events. Whatever it plans waits for the next feed().
    plan.events = std::move(later);
    // Events of one frame run in the order they were planned, and overdue ones run before newer
    // ones. The order numbers are unique, so the sort need not be stable.
    std::sort(due.begin(), due.end(), [](const Planned& a, const Planned& b) {
        const std::int64_t fa = a.resolvedFrame + a.framesLater;
        const std::int64_t fb = b.resolvedFrame + b.framesLater;
        return fa != fb ? fa < fb : a.order < b.order;
    });
    for (Planned& p : due)
        p.step(input);
    return true;
}

void ScriptedInput::pointerDown(Vec2 position, InputMoment when, std::int64_t pointer) {
    at(when, [=](InputSystem& in) { in.pointerDown(pointer, position); });
}

void ScriptedInput::pointerMove(Vec2 position, InputMoment when, std::int64_t pointer) {
    at(when, [=](InputSystem& in) { in.pointerMoved(pointer, position); });
}

void ScriptedInput::pointerUp(Vec2 position, InputMoment when, std::int64_t pointer) {
    at(when, [=](InputSystem& in) { in.pointerUp(pointer, position); });
}

void ScriptedInput::tap(Vec2 position, InputMoment when, std::int64_t pointer) {
    pointerDown(position, when, pointer);
    at(
        when, [=](InputSystem& in) { in.pointerUp(pointer, position); }, 1);
}

void ScriptedInput::drag(Vec2 from, Vec2 to, InputMoment start, int frames, std::int64_t pointer) {
    // Zero or negative frames count as one, which keeps the division below valid. With 4 frames
    // from frame 10 the pointer goes down on 10, moves a quarter of the way on each of 11 to 14
    // and lifts on 15.
    const int steps = std::max(frames, 1);
    pointerDown(from, start, pointer);
    for (int k = 1; k <= steps; ++k) {
        const Vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
        at(
            start, [=](InputSystem& in) { in.pointerMoved(pointer, p); }, k);
    }
    at(
        start, [=](InputSystem& in) { in.pointerUp(pointer, to); }, steps + 1);
}

void ScriptedInput::press(Key key, InputMoment when) {
    hold(key, when);
    at(
        when, [key](InputSystem& in) { in.keyUp(key); }, 1);
}

void ScriptedInput::hold(Key key, InputMoment when) {
    at(when, [key](InputSystem& in) { in.keyDown(key); });
}

void ScriptedInput::release(Key key, InputMoment when) {
    at(when, [key](InputSystem& in) { in.keyUp(key); });
}

}  // namespace engine
