/*
 * Holds the caller's side of an HTTP request: it collects the settings, copies them into a
 * Transfer shared with the worker thread, and afterwards only polls that Transfer. Results are
 * read from it once its done flag is set; until then the getters give neutral values.
 */
#include "web/WebRequest.h"

#include <cmath>

#include "web/WebWorker.h"

namespace engine {

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
    request->body_ = std::move(body);
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

// Does not wait for the worker, which holds its own reference to the Transfer and can finish with
// it after this object is gone.
WebRequest::~WebRequest() { Abort(); }

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    // The settings are copied once, so a header or time-out changed after sending has no effect.
    if (!transfer_) {
        transfer_ = std::make_shared<Transfer>();
        transfer_->url = url_;
        transfer_->method = method_;
        transfer_->body = body_;
        transfer_->headers = headers_;
        // Rounded up because 0 means no limit: 0.0004 seconds becomes 1 ms instead of an unlimited
        // transfer.
        transfer_->timeoutMs = timeoutSeconds_ > 0 ? static_cast<long>(std::ceil(timeoutSeconds_ * 1000)) : 0;
        transfer_->maxBodyBytes = maxBodyBytes_;
        WebWorker::Instance().Submit(transfer_);
    }
    return shared_from_this();
}

void WebRequest::Abort() {
    if (transfer_ && !transfer_->done) {
        transfer_->cancelled = true;
        WebWorker::Instance().Wake();
    }
}

// Pairs with the release store in the worker's Finish, so a true result makes the response fields
// written before it visible to this thread.
bool WebRequest::isDone() const { return transfer_ && transfer_->done.load(std::memory_order_acquire); }

WebRequest::Result WebRequest::result() const { return isDone() ? transfer_->result : Result::InProgress; }

std::string WebRequest::error() const { return isDone() ? transfer_->error : std::string(); }

long WebRequest::responseCode() const { return isDone() ? transfer_->code : 0; }

const std::vector<std::uint8_t>& WebRequest::data() const {
    static const std::vector<std::uint8_t> none;
    return isDone() ? transfer_->received : none;
}

std::string WebRequest::text() const {
    const auto& bytes = data();
    size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

}  // namespace engine
