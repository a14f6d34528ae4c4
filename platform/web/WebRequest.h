#pragma once
// An HTTP GET (or POST) carried out by libcurl on the "Web Requests" worker thread and polled from the main
// thread as an AsyncOp: create it, set a time-out, SendWebRequest(), then wait until isDone() and read the
// result. Only http and https addresses are fetched (redirects too). Dropping the last reference to a
// request that is still running cancels it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncOp.h"

namespace engine {

class WebRequest : public AsyncOp, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    ~WebRequest() override;

    // Seconds for the whole transfer; 0 is no limit.
    double timeout() const { return timeoutSeconds_; }
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    void SetRequestHeader(std::string name, std::string value);
    // A body larger than this fails the request (DataProcessingError) instead of filling memory.
    void SetMaxBodyBytes(std::uint64_t bytes) { maxBodyBytes_ = bytes; }

    // Starts the transfer; a second call does nothing. Returns this request as the operation to await.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Cancels a running transfer; the request ends as a connection error "Request aborted".
    void Abort();

    bool isDone() const override;
    Result result() const;
    // "HTTP/1.1 404 Not Found", "Request timeout", "Cannot connect to destination host (...)"; empty on success.
    std::string error() const;
    long responseCode() const;
    // The body as UTF-8 text (a byte-order mark dropped), and as bytes.
    std::string text() const;
    const std::vector<std::uint8_t>& data() const;
    const std::string& url() const { return url_; }

    // The state the worker fills in; shared so that the worker never touches a deleted request.
    struct Transfer;

private:
    WebRequest(std::string url, std::string method);
    std::string url_;
    std::string method_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    double timeoutSeconds_ = 0;
    std::uint64_t maxBodyBytes_ = 256ull << 20;
    std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine
