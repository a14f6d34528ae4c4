/*
 * Worker threads and a waiting caller take tasks from the back of one shared vector. The lock
 * guards the vector, the counters and the flags, and is released while a queued task runs, so
 * tasks may submit more work.
 */
#include "StrikeCore/WorkStack.h"

namespace StrikeCore {

WorkStack::WorkStack(unsigned threads) {
    // Leaves threads_ empty, which is how Submit knows to run tasks itself.
    if (threads <= 1) return;
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkStack::~WorkStack() {
    {
        std::lock_guard guard(lock_);
        // Set under the lock so that a worker cannot miss it between its test and its wait. Tasks
        // already running finish before the joins return.
        stopped_ = true;
        tasks_.clear();
    }
    queued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkStack::Submit(std::function<void()> task) {
    if (threads_.empty()) {
        task();
        return;
    }
    bool wake = false;
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        // With two idle threads and one already woken, 2 > 1 signals the other; a further task
        // signals nobody, as woken threads keep taking tasks until none are left.
        wake = idle_ > woken_;
        if (wake) ++woken_;
    }
    if (wake) queued_.notify_one();
}

void WorkStack::WaitFor(const std::function<bool()>& done) {
    std::unique_lock guard(lock_);
    while (!done()) {
        // Running a waiting task here beats sleeping until a busy thread gets to it: on a loaded
        // machine each wake-up can take longer than the task.
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.back());
            tasks_.pop_back();
            guard.unlock();
            task();
            guard.lock();
            continue;
        }
        waiting_ = true;
        // The lock is held from testing done until the wait begins, so a worker's notification
        // cannot fall in between.
        finished_.wait(guard);
        waiting_ = false;
    }
}

void WorkStack::Run() {
    std::unique_lock guard(lock_);
    while (true) {
        while (!stopped_ && tasks_.empty()) {
            ++idle_;
            queued_.wait(guard);
            --idle_;
            if (woken_ > 0) --woken_;
        }
        // Tested before a task is taken, so no queued task starts after the stop.
        if (stopped_) return;
        std::function<void()> task = std::move(tasks_.back());
        tasks_.pop_back();
        guard.unlock();
        task();
        guard.lock();
        if (waiting_) finished_.notify_one();
    }
}

}  // namespace StrikeCore
