// What the player is doing with mouse, fingers and keys this frame. The window layer and
// scripted input feed events in (InputSystem); components read the state through Input.
// Positions are screen pixels, origin bottom left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Tab stays last: InputSystem sizes its key tables by it.
enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Back,
    Space,
    Enter,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F11,
    F12,
    Tab,
};

struct Input {
    // The primary pointer: the mouse, or the first finger on a touch screen.
    static Vec2 mousePosition();
    static bool getMouseButton(int button);      // held this frame
    static bool getMouseButtonDown(int button);  // went down this frame
    static bool getMouseButtonUp(int button);    // went up this frame

    static int touchCount();
    static Touch getTouch(int index);

    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    // The text typed this frame, UTF-8, in the order it came: characters, with '\b' for each
    // Backspace press and '\n' for each Enter press. Empty when nothing was typed.
    static const std::string& inputString();

    // "Mouse X" / "Mouse Y": movement of the primary pointer this frame in screen pixels
    // times 0.05, as the usual engines scale it (the caller applies its own sensitivity);
    // 0 for other names.
    static float getAxis(std::string_view name);
};

}  // namespace engine
