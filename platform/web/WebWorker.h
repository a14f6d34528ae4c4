#pragma once
// The one thread ("Web Requests") that runs every WebRequest's transfer through a libcurl multi handle.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "web/WebRequest.h"

namespace engine {

struct WebRequest::Transfer {
    // Set before the transfer is handed to the worker, read-only afterwards.
    std::string url, method, body;
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutMs = 0;
    std::uint64_t maxBodyBytes = 0;

    // The worker's while the transfer runs.
    std::vector<std::uint8_t> received;
    std::string statusLine;
    bool tooLarge = false;

    // Written by the worker before done is set; read by the main thread after.
    Result result = Result::InProgress;
    std::string error;
    long code = 0;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
};

class WebWorker {
public:
    static WebWorker& Instance();
    ~WebWorker();
    void Submit(std::shared_ptr<WebRequest::Transfer> transfer);
    // Makes the worker look at cancellations now.
    void Wake();

private:
    WebWorker();
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::deque<std::shared_ptr<WebRequest::Transfer>> incoming_;
    void* multi_ = nullptr;  // CURLM*
    std::jthread thread_;
};

}  // namespace engine
