// The advertising network's thread: a timed queue served until the worker is destroyed.
#include "engine/ads/AdWorker.h"

#include <chrono>

namespace engine {

AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    stop();
}

void AdWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

AdWorker::TaskId AdWorker::post(double delaySeconds, std::function<void()> task) {
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
    TaskId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        tasks_.emplace(Key{Clock::now() + delay, id}, std::move(task));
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

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        // A copy: the task may be cancelled while we wait.
        const Clock::time_point due = first->first.first;
        if (due > Clock::now()) {
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Tasks post and cancel other tasks, so the queue stays open while one runs.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine
