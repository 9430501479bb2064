// PointerEvents: an area that reports pointer down, up, drag (with begin and end), click and
// enter/exit to listeners. Steering strips and slide controls listen to it; give its object
// a graphic (a NoDraw for an invisible area) so it can be touched.
#pragma once

#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerEvents : public PointerReceiver {
  public:
    UiEvent<const PointerData&> onDown;
    UiEvent<const PointerData&> onUp;
    UiEvent<const PointerData&> onClick;
    UiEvent<const PointerData&> onBeginDrag;
    UiEvent<const PointerData&> onDrag;
    UiEvent<const PointerData&> onEndDrag;
    UiEvent<const PointerData&> onEnter;
    UiEvent<const PointerData&> onExit;

    // Only kinds with listeners are taken, so the rest pass on to a receiver further up.
    bool handles(PointerEventKind kind) const override;
    void handleDown(const PointerData& d) override { onDown.invoke(d); }
    void handleUp(const PointerData& d) override { onUp.invoke(d); }
    void handleClick(const PointerData& d) override { onClick.invoke(d); }
    void handleBeginDrag(const PointerData& d) override { onBeginDrag.invoke(d); }
    void handleDrag(const PointerData& d) override { onDrag.invoke(d); }
    void handleEndDrag(const PointerData& d) override { onEndDrag.invoke(d); }
    void handleEnter(const PointerData& d) override { onEnter.invoke(d); }
    void handleExit(const PointerData& d) override { onExit.invoke(d); }
};

}  // namespace engine
