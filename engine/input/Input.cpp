// Input: reads the current world's InputSystem; with no world or no input service everything
// reads as untouched.
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Pixels to axis units, the scale the usual engines give "Mouse X" / "Mouse Y".
constexpr float kAxisPerPixel = 0.05f;
}  // namespace

Vec2 Input::mousePosition() {
    const InputSystem* in = InputSystem::currentOrNull();
    return in ? in->mousePosition() : Vec2{};
}

bool Input::getMouseButton(int button) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->mouseButton(button);
}

bool Input::getMouseButtonDown(int button) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->mouseButtonDownThisFrame(button);
}

bool Input::getMouseButtonUp(int button) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->mouseButtonUpThisFrame(button);
}

// A touch that ended or was cancelled this frame is still counted; it drops out of the list at the
// next frame start.
int Input::touchCount() {
    const InputSystem* in = InputSystem::currentOrNull();
    return in ? static_cast<int>(in->touches().size()) : 0;
}

// The index is a place in this frame's touch list, not a fingerId. With no input service the count
// is 0, so every index fails. A failed call logs an error and returns a default Touch, whose phase
// reads Began, so callers should check touchCount() first.
Touch Input::getTouch(int index) {
    const InputSystem* in = InputSystem::currentOrNull();
    const int count = touchCount();
    if (!in || index < 0 || index >= count) {
        Log::error("Input::getTouch: no touch " + std::to_string(index) + " (" +
                   std::to_string(count) + " on the screen)");
        return {};
    }
    return in->touches()[static_cast<std::size_t>(index)];
}

bool Input::getKey(Key key) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->key(key);
}

bool Input::getKeyDown(Key key) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->keyDownThisFrame(key);
}

bool Input::getKeyUp(Key key) {
    const InputSystem* in = InputSystem::currentOrNull();
    return in && in->keyUpThisFrame(key);
}

const std::string& Input::inputString() {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNothing;
    const InputSystem* in = InputSystem::currentOrNull();
    return in ? in->inputString() : kNothing;
}

// The result is a distance per frame, not a speed: 40 pixels of movement give 40 * 0.05 = 2.0,
// however long the frame took. Names must match exactly, including case.
float Input::getAxis(std::string_view name) {
    const InputSystem* in = InputSystem::currentOrNull();
    if (!in) return 0.0f;
    if (name == "Mouse X") return in->mouseDelta().x * kAxisPerPixel;
    if (name == "Mouse Y") return in->mouseDelta().y * kAxisPerPixel;
    return 0.0f;
}

}  // namespace engine
