#include "StrikeCore/WorkStack.h"

namespace StrikeCore {

WorkStack::WorkStack(unsigned threads) {
    if (threads <= 1) return;
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkStack::~WorkStack() {
    {
        std::lock_guard guard(lock_);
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
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
    }
    queued_.notify_one();
}

void WorkStack::WaitFor(const std::function<bool()>& done) {
    std::unique_lock guard(lock_);
    waiting_ = true;
    finished_.wait(guard, done);
    waiting_ = false;
}

void WorkStack::Run() {
    std::unique_lock guard(lock_);
    while (true) {
        queued_.wait(guard, [this] { return stopped_ || !tasks_.empty(); });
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
