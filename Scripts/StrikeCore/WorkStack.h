#pragma once
// A few threads that run submitted tasks newest first, as a depth-first walk wants them: the task
// submitted last is the one the submitting thread waits for next (WaitFor). With one thread or fewer the tasks run at
// once on the submitting thread. The destructor drops tasks not yet started and joins the threads.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace StrikeCore {

class WorkStack {
public:
    explicit WorkStack(unsigned threads);
    ~WorkStack();
    WorkStack(const WorkStack&) = delete;
    WorkStack& operator=(const WorkStack&) = delete;

    // `task` must not throw.
    void Submit(std::function<void()> task);
    // Waits until `done` holds, running waiting tasks meanwhile. It is tested under the queue's lock
    // each time a task ends, so a task that makes it true by setting an atomic flag as its last
    // step wakes the waiter.
    void WaitFor(const std::function<bool()>& done);

private:
    void Run();

    std::mutex lock_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    bool waiting_ = false;
    // Threads waiting for a task, and how many of them were woken and have not yet run: a task is
    // only signalled to a thread that waits and is not already on its way.
    unsigned idle_ = 0;
    unsigned woken_ = 0;
    bool stopped_ = false;
};

}  // namespace StrikeCore
