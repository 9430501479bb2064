// The host application's handlers, set by the window layer.
#include "engine/core/AppLifecycle.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::function<void()>& backgroundHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void AppLifecycle::moveToBackground() {
    if (backgroundHandler()) {
        backgroundHandler()();
    } else {
        Log::info("move to background (no window)");
    }
}

void AppLifecycle::setBackgroundHandler(std::function<void()> handler) {
    backgroundHandler() = std::move(handler);
}

}  // namespace engine
