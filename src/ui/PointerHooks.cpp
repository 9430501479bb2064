// A pointer area's down, up and drag listeners, added and taken off together.
#include "ui/PointerHooks.h"

#include <utility>

#include "engine/ui/PointerEvents.h"

void PointerHooks::listen(engine::PointerEvents* area, Listener down, Listener up, Listener drag) {
    if (!area) return;
    mListeners = {
        area->onDown.add(std::move(down)),
        area->onUp.add(std::move(up)),
        area->onDrag.add(std::move(drag)),
    };
    mListenedArea = area;
}

void PointerHooks::release() {
    if (!mListenedArea) return;
    mListenedArea->onDown.remove(mListeners[0]);
    mListenedArea->onUp.remove(mListeners[1]);
    mListenedArea->onDrag.remove(mListeners[2]);
}
