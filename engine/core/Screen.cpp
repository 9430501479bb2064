// Screen size shared by the renderer, the UI and input.
#include "engine/core/Screen.h"

namespace engine {

namespace {
int screenWidth = 720;
int screenHeight = 1280;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
void Screen::setSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

}  // namespace engine
