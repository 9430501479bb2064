// The vibration entry point and its log fallback.
#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
Vibration::Device& device() {
    static Vibration::Device d;
    return d;
}
}  // namespace

void Vibration::vibrate(int milliseconds) {
    if (device() && device()(milliseconds)) return;
    Log::info("vibrate");
}

void Vibration::setDevice(Device d) {
    device() = std::move(d);
}

}  // namespace engine
