// InputSystem: the service that turns pointer, finger and key events into the per-frame state
// Input reports. The window layer and scripted input call the entry points below at any time;
// events are queued and applied in beginFrame(), so every component sees the same state for
// the whole frame. Positions are screen pixels, origin bottom left (the window layer flips
// SDL's top-left y: y = Screen::height() - 1 - sdlY, scaled to drawable pixels).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem : public EngineService {
  public:
    // The pointer id of the mouse in the pointer* entry points; every other id is a finger.
    // The window layer should drop the mouse events SDL synthesises from touches
    // (event.which == SDL_TOUCH_MOUSEID): the first finger already drives the primary pointer
    // (if both arrive anyway, the shared button still goes down and up once).
    static constexpr std::int64_t kMousePointer = -1;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    // Runs before the queued events are applied at each beginFrame(); gets the frame number
    // that is starting (Time::frameCount()) and returns false to be removed. Scripted input
    // and event pumps hook in here, so their events count in the frame they are fed.
    using Feeder = std::function<bool(InputSystem&, std::int64_t frame)>;

    // The current world's input service, added if missing.
    static InputSystem& current();
    static InputSystem* currentOrNull();

    // Mouse.
    void mouseButtonDown(int button, Vec2 position);
    void mouseButtonUp(int button, Vec2 position);
    void mouseMoved(Vec2 position);

    // Fingers by platform finger id (any value, including 0 and negatives).
    void fingerDown(std::int64_t fingerId, Vec2 position);
    void fingerMoved(std::int64_t fingerId, Vec2 position);
    void fingerUp(std::int64_t fingerId, Vec2 position);
    void fingerCanceled(std::int64_t fingerId);

    // Generic form: id kMousePointer means the mouse (left button), any other id a finger.
    void pointerDown(std::int64_t id, Vec2 position);
    void pointerMoved(std::int64_t id, Vec2 position);
    void pointerUp(std::int64_t id, Vec2 position);

    void keyDown(Key key);  // repeats while held are ignored
    void keyUp(Key key);
    // Text the platform's text input produced (a character, a composed word), UTF-8.
    void textEntered(std::string utf8);

    // Focus lost or app paused: every button, finger and key is released (fingers cancelled).
    void releaseAll();

    // Returns an id for removeFeeder.
    int addFeeder(Feeder feeder);
    void removeFeeder(int id);

    // Frame boundary: feeders run, queued events are applied, edges computed.
    void beginFrame() override;

    // The state of the current frame (what Input reads).
    Vec2 mousePosition() const { return primaryPosition_; }
    Vec2 mouseDelta() const { return primaryDelta_; }
    bool mouseButton(int button) const;
    bool mouseButtonDownThisFrame(int button) const;
    bool mouseButtonUpThisFrame(int button) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool key(Key key) const;
    bool keyDownThisFrame(Key key) const;
    bool keyUpThisFrame(Key key) const;
    const std::string& inputString() const { return inputString_; }

    // Whether a text field wants the platform's text input (the on-screen keyboard, composed
    // characters). The window layer polls this each frame; headless runs ignore it.
    void setTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    bool textInputWanted() const { return textInputWanted_; }

  private:
    enum class EventKind {
        ButtonDown,
        ButtonUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        Text,
        ReleaseAll
    };
    struct Event {
        EventKind kind;
        std::int64_t id = 0;  // button, finger id or key
        Vec2 position;
        std::string text{};
    };
    struct Finger {
        std::int64_t id = 0;
        Vec2 position;
        Vec2 delta;  // this frame
        TouchPhase phase = TouchPhase::Began;
    };

    static constexpr int kKeyCount = static_cast<int>(Key::Tab) + 1;

    void apply(const Event& e);
    Finger* liveFinger(std::int64_t id);
    void fingerDownNow(std::int64_t id, Vec2 position);
    void fingerEndNow(Finger& f, TouchPhase phase);
    void movePrimary(Vec2 position);
    void refreshButton(int button);
    void setKey(int index, bool held);
    void typeKey(Key key);

    std::vector<Event> queue_;
    std::vector<std::pair<int, Feeder>> feeders_;
    int nextFeederId_ = 1;

    std::vector<Finger> fingers_;  // in the order they touched
    std::vector<Touch> touches_;
    std::int64_t primaryFinger_ = 0;
    bool primaryIsFinger_ = false;  // a finger is down and drives the primary pointer

    Vec2 primaryPosition_;
    Vec2 primaryDelta_;
    bool mouseHeld_[kMouseButtons] = {};   // by the mouse itself
    bool buttonHeld_[kMouseButtons] = {};  // by the mouse or the primary finger
    bool buttonDown_[kMouseButtons] = {};
    bool buttonUp_[kMouseButtons] = {};

    bool keyHeld_[kKeyCount] = {};
    bool keyDown_[kKeyCount] = {};
    bool keyUp_[kKeyCount] = {};

    std::string inputString_;
    bool textInputWanted_ = false;
};

}  // namespace engine
