// Stub until the drag steering lands.
#include "ui/TrackEventTrigger.h"

void TrackEventTrigger::start() {}
void TrackEventTrigger::GetCurrentMousePos(const engine::PointerData&) {}
void TrackEventTrigger::GetDragPos(const engine::PointerData&) {}
void TrackEventTrigger::ClearMouseDragPos() {}
