// AppFocus: one flag for the run.
#include "engine/platform/AppFocus.h"

namespace engine {

namespace {
bool gFocused = true;
}

bool AppFocus::focused() {
    return gFocused;
}

void AppFocus::setFocused(bool focused) {
    gFocused = focused;
}

}  // namespace engine
