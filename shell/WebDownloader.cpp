#include "shell/WebDownloader.h"

#include "engine/Debug.h"

namespace zanvel {

std::int32_t WebDownloader::ActiveRequests = 0;

namespace {
// Counts one download in flight for as long as it lives.
class ActiveRequestCount {
public:
    ActiveRequestCount() { ++WebDownloader::ActiveRequests; }
    ~ActiveRequestCount() { --WebDownloader::ActiveRequests; }
    ActiveRequestCount(const ActiveRequestCount&) = delete;
    ActiveRequestCount& operator=(const ActiveRequestCount&) = delete;
};
}  // namespace

engine::Routine WebDownloader::DownloadText(std::string url, TextDownloadCallback Complete, std::uint64_t maxBytes) {
    return DownloadRoutine(
        std::move(url), [Complete = std::move(Complete)](const engine::WebRequest& request) { Complete(request.text()); },
        maxBytes);
}

engine::Routine WebDownloader::DownloadData(std::string url, DataDownloadCallback Complete, std::uint64_t maxBytes) {
    return DownloadRoutine(
        std::move(url), [Complete = std::move(Complete)](const engine::WebRequest& request) { Complete(request.data()); },
        maxBytes);
}

// The count is declared after the request, so it is lowered first and the request released after
// it, whether the routine ends, throws from the callback or is destroyed while it waits (which
// cancels the transfer).
engine::Routine WebDownloader::DownloadRoutine(std::string url, ResponseHandler Complete, std::uint64_t maxBytes) {
    const std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    request->SetTimeout(TimeoutSeconds);
    request->SetMaxBodyBytes(maxBytes);
    const ActiveRequestCount counted;
    request->SendWebRequest();
    co_await *request;

    if (request->result() == engine::WebRequest::Result::Success && request->isDone()) Complete(*request);
    else engine::Debug::LogError(request->error());
}

}  // namespace zanvel
