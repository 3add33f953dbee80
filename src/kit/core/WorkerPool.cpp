/*
 * Keeps jobs in one queue under one mutex; workers take them from the front, so they start in the
 * order they were pushed.
 */
#include "kit/core/WorkerPool.h"

#include <algorithm>

namespace kit {

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0) {
        // May be 0 when the count is unknown, which gives one thread.
        const unsigned cores = std::thread::hardware_concurrency();
        threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    }
    _size = threads;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so a worker between its check and its sleep cannot miss the wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

void WorkerPool::push(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        if (_threads.size() < _size && _threads.size() < _jobs.size()) _threads.emplace_back([this] { work(); });
    }
    _wake.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping, nothing left
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs with the mutex released, so pushes and other workers go on meanwhile.
        job();
    }
}

}  // namespace kit
