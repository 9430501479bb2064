// The drawable size of the game's screen in pixels (origin bottom left). The window layer sets
// it; headless runs keep the configured size (default 720 x 1280, portrait).
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    static void setSize(int width, int height);
};

}  // namespace engine
