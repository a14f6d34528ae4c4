#pragma once
// Fetches one address with an HTTP GET and hands the answer, as text or as bytes, to a callback.
// Each download is a routine: run it on a component, or await it from another routine. A failure
// (an HTTP error status, a failed connection, the 5-second time-out) is written to the engine's log
// as an error and the callback is not called; nothing is retried.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "web/WebRequest.h"

namespace zanvel {

class WebDownloader {
public:
    using TextDownloadCallback = std::function<void(const std::string& text)>;
    using DataDownloadCallback = std::function<void(const std::vector<std::uint8_t>& data)>;

    static constexpr double TimeoutSeconds = 5.0;
    // An answer larger than this fails the download rather than filling memory.
    static constexpr std::uint64_t DefaultMaxBytes = 16ull << 20;

    // Downloads that have sent their request and not yet finished with the answer; callers throttle
    // themselves by it. Lowered on every way a download ends: handled, failed, callback thrown or
    // routine destroyed while waiting. Main thread only.
    static std::int32_t ActiveRequests;

    static engine::Routine DownloadText(std::string url, TextDownloadCallback Complete,
                                        std::uint64_t maxBytes = DefaultMaxBytes);
    static engine::Routine DownloadData(std::string url, DataDownloadCallback Complete,
                                        std::uint64_t maxBytes = DefaultMaxBytes);

private:
    using ResponseHandler = std::function<void(const engine::WebRequest& request)>;
    static engine::Routine DownloadRoutine(std::string url, ResponseHandler Complete, std::uint64_t maxBytes);
};

}  // namespace zanvel
