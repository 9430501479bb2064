// Steps posted from any thread to run on the main thread, in posting order, at the start of the
// next frame.
#pragma once

#include <functional>

namespace engine {

class MainThreadQueue {
  public:
    static void post(std::function<void()> step);
    // Runs every step posted before the call; steps posted meanwhile wait for the next drain.
    static void drain();
    static void clear();
};

}  // namespace engine
