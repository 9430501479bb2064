// PointerEvents: takes the kinds of events it has listeners for.
#include "engine/ui/PointerEvents.h"

namespace engine {

bool PointerEvents::handles(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Down:
        case PointerEventKind::Up:
            // Down and up go to the same receiver, so one listener makes it take both.
            return !onDown.empty() || !onUp.empty();
        case PointerEventKind::Click:
            return !onClick.empty();
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
            return !onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty();
        case PointerEventKind::Enter:
        case PointerEventKind::Exit:
            return !onEnter.empty() || !onExit.empty();
    }
    return false;
}

}  // namespace engine
