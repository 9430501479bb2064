// PointerReceiver: the base of components that take pointer events (buttons, pointer-event
// areas, drag handles), and PointerData, what each event carries. The interface's event step
// finds, for each kind of event, the nearest receiver on the touched element or its parents
// that handles that kind, and calls every such receiver on that object.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

struct PointerData {
    std::int64_t pointerId = 0;  // InputSystem::kMousePointer for the mouse, else the finger id
    Vec2 position;               // screen pixels, origin bottom left
    Vec2 delta;                  // movement since the previous event of this pointer
    Vec2 pressPosition;          // where the press began
    bool dragging = false;
};

class PointerReceiver : public Component {
  public:
    virtual bool handles(PointerEventKind kind) const = 0;

    virtual void handleDown(const PointerData&) {}
    virtual void handleUp(const PointerData&) {}
    virtual void handleClick(const PointerData&) {}
    virtual void handleBeginDrag(const PointerData&) {}
    virtual void handleDrag(const PointerData&) {}
    virtual void handleEndDrag(const PointerData&) {}
    virtual void handleEnter(const PointerData&) {}
    virtual void handleExit(const PointerData&) {}

    // Calls the handler of the given kind.
    void receive(PointerEventKind kind, const PointerData& data);

  protected:
    PointerReceiver() = default;
};

}  // namespace engine
