#pragma once
// A few background threads that run decoding jobs (pictures, sounds) off the main thread. A job hands its
// result back through a future; the main thread polls it or waits for it. The threads start with the first
// job and are joined when the pool goes; jobs still queued then are run first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace kit {

class WorkerPool {
public:
    // threads 0: one fewer than the machine's cores, at least one and at most three.
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job on a worker. The job must not touch main-thread state (display, audio engine, log).
    template <class F>
    auto submit(F job) -> std::future<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(job));
        auto result = task->get_future();
        push([task] { (*task)(); });
        return result;
    }

    unsigned threadCount() const { return _size; }

    // True when the future holds its result (it never blocks).
    template <class T>
    static bool ready(const std::future<T>& f) {
        return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    void push(std::function<void()> job);
    void work();

    unsigned _size;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace kit
