// UiEvents: turns the pointer state of engine::Input into interface events. Once per frame
// (from UiSystem::beginFrame, right after InputSystem applied the frame's input and a fresh
// layout), it hit-tests each pointer against the elements (topmost touchable graphic wins) and
// calls receivers on the main thread: down and up go to the receiver found where the press
// began, a click follows when the release happens over that same receiver (and no ClickGate
// above it refuses), drags begin once
// the pointer has moved dragThreshold pixels from the press and then report each movement,
// enter/exit follow the pointer. Touches are taken when any finger is on the screen, the mouse
// otherwise (the first finger also drives the mouse state, so never both).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

class GameObject;
class Graphic;
class UiLayout;

class UiEvents {
  public:
    // Whether the primary pointer (mouse or first finger) is over a touchable element this frame.
    static bool isPointerOverUi();
    // Whether the given pointer is (InputSystem::kMousePointer or a finger id).
    static bool isPointerOverUi(std::int64_t pointerId);
    // The topmost touchable graphic at a screen point, after the last layout.
    static Graphic* raycast(Vec2 screen);

    float dragThreshold = 10.0f;  // screen pixels

    void process(const UiLayout& layout);

  private:
    struct PointerState {
        std::int64_t id = 0;
        bool pressed = false;
        bool dragging = false;
        bool over = false;
        bool seen = false;
        Vec2 position;
        Vec2 pressPosition;
        Ref<GameObject> pressTarget;
        Ref<GameObject> dragTarget;
        Ref<GameObject> hoverTarget;
    };

    PointerState& state(std::int64_t id);
    void press(PointerState& p, const UiLayout& layout, Vec2 at);
    void move(PointerState& p, const UiLayout& layout, Vec2 at);
    void release(PointerState& p, const UiLayout& layout, Vec2 at, bool canceled);
    void hover(PointerState& p, GameObject* hit, Vec2 at);
    PointerData data(const PointerState& p, Vec2 at, Vec2 delta) const;

    std::vector<PointerState> pointers_;
    bool primaryOver_ = false;
};

}  // namespace engine
