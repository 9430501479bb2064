// AdWorker: the advertising network's own thread with a timed queue. Tasks run on that thread
// in order of due time (posting order for equal times); the thread joins when the worker is
// destroyed, dropping the tasks not yet due. Its clock is the wall clock, or one its owner
// drives frame by frame so that what falls due depends on game time alone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class AdWorker {
  public:
    using TaskId = std::uint64_t;

    // drivenClock: the clock stands still between advanceTo calls.
    explicit AdWorker(bool drivenClock = false);
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs task on the worker thread once delaySeconds have passed on the worker's clock.
    TaskId post(double delaySeconds, std::function<void()> task);
    // A task that has not started yet never runs; one that is running finishes.
    void cancel(TaskId id);
    // Finishes the running task and joins the thread; later posts are kept but never run.
    void stop();
    // Seconds on the worker's clock (from its creation on the wall clock).
    double now() const;
    // Driven clock only: moves the clock to `seconds` (never back) and returns once the thread
    // has run every task due by then, those they post included. Only then do tasks run, so
    // what they see of the clock is the same however fast the thread is.
    void advanceTo(double seconds);
    std::thread::id threadId() const { return thread_.get_id(); }

  private:
    using WallClock = std::chrono::steady_clock;
    // Keyed by due time, then by id, so equal due times keep posting order.
    using Key = std::pair<double, TaskId>;

    void run();
    double nowLocked() const;  // call with mutex_ held
    bool nothingDue() const;   // call with mutex_ held

    const bool driven_;
    const WallClock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // the thread ran out of due tasks
    std::map<Key, std::function<void()>> tasks_;
    TaskId nextId_ = 1;
    double drivenNow_ = 0.0;
    bool advancing_ = false;  // inside advanceTo: the thread may run due tasks
    bool running_ = false;    // a task is running outside the lock
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
