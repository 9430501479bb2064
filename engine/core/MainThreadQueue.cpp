// The queue of steps posted to the main thread (ad reports and other off-thread work).
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Pending {
    std::mutex mutex;
    std::vector<std::function<void()>> steps;
};

Pending& pending() {
    static Pending p;
    return p;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> step) {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.steps.push_back(std::move(step));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        Pending& p = pending();
        std::lock_guard lock(p.mutex);
        due.swap(p.steps);
    }
    // One failing step must not drop the ones posted after it.
    for (auto& step : due) {
        try {
            step();
        } catch (const std::exception& e) {
            Log::error(std::string("main-thread step failed: ") + e.what());
        } catch (...) {
            Log::error("main-thread step failed with an unknown exception");
        }
    }
}

void MainThreadQueue::clear() {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.steps.clear();
}

}  // namespace engine
