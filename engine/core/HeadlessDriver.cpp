// Fixed-frame-time driving of a world.
#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

void HeadlessDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        world_.runFrame(frameTime_);
}

void HeadlessDriver::runSeconds(float seconds) {
    // Taking off 1e-4 keeps rounding error in the quotient from adding a frame: at 1/60, 0.5
    // seconds gives about 30, and even 30.00001 drops below 30 and rounds up to 30.
    runFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

bool HeadlessDriver::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        world_.runFrame(frameTime_);
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
