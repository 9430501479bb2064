// Requests the game makes of its host application (send it to the background). The window
// layer installs the handler; headless runs log the request.
#pragma once

#include <functional>

namespace engine {

struct AppLifecycle {
    // On a phone: move the task to the back, the game keeps running; in a window: minimise.
    static void moveToBackground();
    static void setBackgroundHandler(std::function<void()> handler);  // empty: log only
};

}  // namespace engine
