// AdWorker: the advertising network's own thread with a timed queue. Tasks run on that thread
// in order of due time (posting order for equal times); the thread joins when the worker is
// destroyed, dropping the tasks not yet due.
#pragma once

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

    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs task on the worker thread once delaySeconds of real time have passed.
    TaskId post(double delaySeconds, std::function<void()> task);
    // A task that has not started yet never runs; one that is running finishes.
    void cancel(TaskId id);
    // Finishes the running task and joins the thread; later posts are kept but never run.
    void stop();
    std::thread::id threadId() const { return thread_.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    // Keyed by due time, then by id, so equal due times keep posting order.
    using Key = std::pair<Clock::time_point, TaskId>;

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, std::function<void()>> tasks_;
    TaskId nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
