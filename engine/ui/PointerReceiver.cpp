// PointerReceiver: routes an event kind to its handler.
#include "engine/ui/PointerReceiver.h"

namespace engine {

// Turns an event kind into a call of the matching virtual handler and passes the data on
// unchanged. It does not consult handles(), so a caller that wants that filter must ask first. A
// kind whose handler the subclass does not override ends in an empty base handler.
void PointerReceiver::receive(PointerEventKind kind, const PointerData& data) {
    switch (kind) {
        case PointerEventKind::Down:
            handleDown(data);
            break;
        case PointerEventKind::Up:
            handleUp(data);
            break;
        case PointerEventKind::Click:
            handleClick(data);
            break;
        case PointerEventKind::BeginDrag:
            handleBeginDrag(data);
            break;
        case PointerEventKind::Drag:
            handleDrag(data);
            break;
        case PointerEventKind::EndDrag:
            handleEndDrag(data);
            break;
        case PointerEventKind::Enter:
            handleEnter(data);
            break;
        case PointerEventKind::Exit:
            handleExit(data);
            break;
    }
}

}  // namespace engine
