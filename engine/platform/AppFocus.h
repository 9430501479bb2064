// AppFocus: whether the game has the player: its window has the input focus and is not
// minimised (on a phone, the app is in the foreground). The window layer reports the changes;
// the game reads it and decides what to do about it, such as pausing a race. Runs without a
// window (headless, tests) stay focused unless told otherwise. Main thread only.
#pragma once

namespace engine {

class AppFocus {
  public:
    static bool focused();
    static void setFocused(bool focused);
};

}  // namespace engine
