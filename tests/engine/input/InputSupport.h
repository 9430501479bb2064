// Test context for input: a headless world with scripted input and a component that writes
// down what Input reports in each frame's update.
#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/Scenario.h"

struct FrameView {
    engine::Vec2 mouse;
    bool held = false, down = false, up = false;
    float axisX = 0, axisY = 0;
    std::vector<engine::Touch> touches;
    bool keyHeld = false, keyDown = false, keyUp = false;
};

// Watches the primary button, the touches and one key.
class InputWatcher : public engine::Component {
  public:
    explicit InputWatcher(engine::Key key = engine::Key::Space) : key_(key) {}
    std::vector<FrameView> frames;  // frames[0] is frame 1

  protected:
    void update() override {
        using engine::Input;
        FrameView v;
        v.mouse = Input::mousePosition();
        v.held = Input::getMouseButton(0);
        v.down = Input::getMouseButtonDown(0);
        v.up = Input::getMouseButtonUp(0);
        v.axisX = Input::getAxis("Mouse X");
        v.axisY = Input::getAxis("Mouse Y");
        for (int i = 0; i < Input::touchCount(); ++i)
            v.touches.push_back(Input::getTouch(i));
        v.keyHeld = Input::getKey(key_);
        v.keyDown = Input::getKeyDown(key_);
        v.keyUp = Input::getKeyUp(key_);
        frames.push_back(v);
    }

  private:
    engine::Key key_;
};

struct InputScenario : Scenario {
    engine::InputSystem& input = world.ensureService<engine::InputSystem>();
    engine::ScriptedInput script{input};
    InputWatcher* watcher = object("watcher")->addComponent<InputWatcher>();

    // What the watcher saw in frame n (frames count from 1).
    const FrameView& frame(int n) const { return watcher->frames.at(static_cast<size_t>(n - 1)); }
};
