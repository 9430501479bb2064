// ScriptedInput: pointer, touch and key events planned by frame number (or by time) and fed
// into InputSystem at the start of their frame, through the same entry points the window
// layer uses. Tests and the autoplay driver act through it as a player would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/InputSystem.h"

namespace engine {

// When a scripted event happens: a frame number (Time::frameCount(); the first frame a world
// runs is 1), or the first frame whose unscaled time has reached a number of seconds.
struct InputMoment {
    std::int64_t frame = 0;
    double seconds = -1.0;  // < 0: by frame

    InputMoment(std::int64_t atFrame) : frame(atFrame) {}  // NOLINT: frames read naturally
    static InputMoment atSeconds(double s) {
        InputMoment m(0);
        m.seconds = s;
        return m;
    }
};

class ScriptedInput {
  public:
    using Step = std::function<void(InputSystem&)>;

    explicit ScriptedInput(InputSystem& input = InputSystem::current());
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Pointers are InputSystem::kMousePointer (the mouse's left button) or a finger id.
    // A tap presses at its moment and lifts on the next frame.
    void tap(Vec2 position, InputMoment when, std::int64_t pointer = InputSystem::kMousePointer);
    // Presses at `from` at `start`, moves an equal step on each of the next `frames` frames to
    // reach `to`, and lifts there on the frame after that.
    void drag(Vec2 from, Vec2 to, InputMoment start, int frames,
              std::int64_t pointer = InputSystem::kMousePointer);
    void pointerDown(Vec2 position, InputMoment when,
                     std::int64_t pointer = InputSystem::kMousePointer);
    void pointerMove(Vec2 position, InputMoment when,
                     std::int64_t pointer = InputSystem::kMousePointer);
    void pointerUp(Vec2 position, InputMoment when,
                   std::int64_t pointer = InputSystem::kMousePointer);

    // press: down at its moment, up on the next frame; hold and release: one edge each.
    void press(Key key, InputMoment when);
    void hold(Key key, InputMoment when);
    void release(Key key, InputMoment when);

    // Any step, `framesLater` frames after the moment.
    void at(InputMoment when, Step step, int framesLater = 0);

    // True while planned events have not been fed yet.
    bool pending() const;

  private:
    struct Planned {
        InputMoment when;
        int framesLater = 0;
        Step step;
        std::int64_t resolvedFrame = -1;  // the moment's frame once known
        std::uint64_t order = 0;
    };
    struct Plan {
        std::vector<Planned> events;
        std::uint64_t nextOrder = 0;
        bool detached = false;
    };

    static bool feed(Plan& plan, InputSystem& input, std::int64_t frame);

    // Shared with the feeder so that either side may go first.
    std::shared_ptr<Plan> plan_;
};

}  // namespace engine
