// The advertising network's thread: a timed queue served until the worker is destroyed.
#include "engine/ads/AdWorker.h"

namespace engine {

AdWorker::AdWorker(bool drivenClock)
    : driven_(drivenClock), start_(WallClock::now()), thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    stop();
}

void AdWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

double AdWorker::nowLocked() const {
    if (driven_) return drivenNow_;
    return std::chrono::duration<double>(WallClock::now() - start_).count();
}

double AdWorker::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

bool AdWorker::nothingDue() const {
    return tasks_.empty() || tasks_.begin()->first.first > nowLocked();
}

AdWorker::TaskId AdWorker::post(double delaySeconds, std::function<void()> task) {
    TaskId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        tasks_.emplace(Key{nowLocked() + (delaySeconds > 0.0 ? delaySeconds : 0.0), id},
                       std::move(task));
    }
    wake_.notify_all();
    return id;
}

void AdWorker::cancel(TaskId id) {
    std::lock_guard lock(mutex_);
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->first.second == id) {
            tasks_.erase(it);
            return;
        }
    }
}

void AdWorker::advanceTo(double seconds) {
    std::unique_lock lock(mutex_);
    if (!driven_) return;
    if (seconds > drivenNow_) drivenNow_ = seconds;
    // Most frames bring nothing due: the thread would only wake to find that out.
    if (!running_ && nothingDue()) return;
    advancing_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return stopping_ || (!running_ && nothingDue()); });
    advancing_ = false;
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // A driven clock's tasks run only inside advanceTo: one posted between two frames
        // waits for the next, however soon the thread would have got to it.
        if (tasks_.empty() || (driven_ && (!advancing_ || nothingDue()))) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        // A copy: the task may be cancelled while we wait.
        const double due = first->first.first;
        if (due > nowLocked()) {
            wake_.wait_until(lock, start_ + std::chrono::duration_cast<WallClock::duration>(
                                                std::chrono::duration<double>(due)));
            continue;
        }
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Tasks post and cancel other tasks, so the queue stays open while one runs.
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
    }
}

}  // namespace engine
