// Vibration: a short buzz of the device. The window layer installs the SDL haptic device when
// there is one; otherwise (desktop, headless runs, tests) the call writes the log line "vibrate".
#pragma once

#include <functional>

namespace engine {

class Vibration {
  public:
    static constexpr int kDefaultMilliseconds = 200;

    static void vibrate(int milliseconds = kDefaultMilliseconds);
    // Returns false when it could not buzz (the log line is written instead). Empty: none.
    using Device = std::function<bool(int milliseconds)>;
    static void setDevice(Device device);
};

}  // namespace engine
