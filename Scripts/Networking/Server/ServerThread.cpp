/*
 * Calls the server's Update at a steady pace on one thread until Stop sets a flag under the mutex
 * and wakes it.
 */
#include "Networking/Server/ServerThread.h"

#include <chrono>

#include "Networking/Server/ZVNetServer.h"

namespace ZVNet {

// thread_ is declared last, so the mutex and flag exist before Run can use them.
ServerThread::ServerThread(ZVNetServer& server) : server_(server), thread_([this] { Run(); }) {}

ServerThread::~ServerThread() { Stop(); }

void ServerThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServerThread::Run() {
    // Whole milliseconds: 30 updates a second give 33. The rate must not be 0.
    const auto period = std::chrono::milliseconds(1000 / server_.Settings().tickRate);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        server_.Update();
        lock.lock();
        next += period;
        const auto now = std::chrono::steady_clock::now();
        if (next < now) next = now;  // a slow update does not make the next ones run back to back
        wake_.wait_until(lock, next, [this] { return stopping_; });
    }
}

}  // namespace ZVNet
