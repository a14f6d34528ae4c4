#pragma once
// Runs a started server on a thread of its own, updating it once every 1000 / tick rate
// milliseconds and sleeping in between. While the thread runs, nothing else may touch the server;
// Stop (or the destructor) ends the thread first, after which the owner may stop the server.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ZVNet {

class ZVNetServer;

class ServerThread {
public:
    explicit ServerThread(ZVNetServer& server);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Ends the thread after the update it is in; returns once it has ended.
    void Stop();

private:
    void Run();

    ZVNetServer& server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ZVNet
