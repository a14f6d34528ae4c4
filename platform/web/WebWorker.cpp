/*
 * Runs HTTP transfers on a single thread with a libcurl multi handle. Submit queues a transfer
 * under the mutex and wakes the thread, whose loop takes the queue over, creates an easy handle
 * for each entry, ends cancelled ones, lets libcurl work and collects finished ones. Callbacks
 * fill the Transfer while it runs; Finish turns the outcome into a result and publishes it through
 * the done flag. Apart from the queue and the atomic flags, a running Transfer belongs to the
 * worker thread.
 */
#include "web/WebWorker.h"

#include <curl/curl.h>
#include <map>

#include "engine/ThreadName.h"

namespace engine {

namespace {

using Transfer = WebRequest::Transfer;

// libcurl keeps raw pointers to this object, its error buffer and the header list, so it lives on
// the heap and must stay until the easy handle is cleaned up.
struct Running {
    std::shared_ptr<Transfer> transfer;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->cancelled) return 0;
    // A body of exactly the limit passes. With a limit of 10 and 8 bytes received, a piece of 3
    // makes 11 and is refused whole.
    if (transfer->received.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->received.insert(transfer->received.end(), data, data + bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    // Each response in a redirect chain starts with its own status line, so the body collected
    // from an earlier response is thrown away here.
    if (line.starts_with("HTTP/")) {  // the last response's status line (after redirects)
        transfer->statusLine = line.substr(0, line.find_last_not_of("\r\n") + 1);
        transfer->received.clear();
    }
    return size * count;
}

void Configure(CURL* easy, Running& running) {
    Transfer& t = *running.transfer;
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zanvel");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &running);
    for (const auto& [name, value] : t.headers) running.headers = curl_slist_append(running.headers, (name + ": " + value).c_str());
    if (running.headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers);
    if (t.method == "POST") {
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data given
        // to CURLOPT_POSTFIELDS, so the Transfer's body must stay unchanged until the end.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
    }
}

void Finish(CURL* easy, Running& running, CURLcode code) {
    Transfer& t = *running.transfer;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    t.code = status;
    // Cancellation and the size limit are tested before the libcurl code, because they too surface
    // as libcurl errors and would otherwise read as a failed connection.
    if (t.cancelled) {
        t.result = WebRequest::Result::ConnectionError;
        t.error = "Request aborted";
    } else if (t.tooLarge) {
        t.result = WebRequest::Result::DataProcessingError;
        t.error = "Response body is larger than " + std::to_string(t.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        t.result = WebRequest::Result::ConnectionError;
        t.error = "Request timeout";
    } else if (code != CURLE_OK) {
        t.result = WebRequest::Result::ConnectionError;
        const std::string detail = running.errorBuffer[0] != '\0' ? running.errorBuffer : curl_easy_strerror(code);
        t.error = "Cannot connect to destination host (" + detail + ")";
    } else if (status >= 400) {
        t.result = WebRequest::Result::ProtocolError;
        t.error = t.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : t.statusLine;
    } else {
        t.result = WebRequest::Result::Success;
    }
    // Must remain the last write: once done is visible, the main thread reads the result fields
    // without a lock.
    t.done.store(true, std::memory_order_release);
}

}  // namespace

WebWorker& WebWorker::Instance() {
    static WebWorker worker;
    return worker;
}

WebWorker::WebWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Started last, since Run uses the multi handle at once.
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

WebWorker::~WebWorker() {
    // The wake-up cuts short a poll that could last a second, and the join comes before the
    // cleanup because the thread uses the multi handle until it returns.
    thread_.request_stop();
    Wake();
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebWorker::Submit(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    Wake();
}

void WebWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void WebWorker::Run(std::stop_token stop) {
    SetCurrentThreadName("Web Requests");
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Running>> running;
    // Finish comes first because it still queries the easy handle, and the erase last because it
    // destroys the Running that r refers to and libcurl points into.
    auto end = [&](CURL* easy, CURLcode code) {
        Running& r = *running[easy];
        Finish(easy, r, code);
        curl_multi_remove_handle(multi, easy);
        curl_slist_free_all(r.headers);
        curl_easy_cleanup(easy);
        running.erase(easy);
    };
    while (!stop.stop_requested()) {
        std::deque<std::shared_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            // Swapping keeps the lock short, so Submit does not wait while handles are being set
            // up.
            fresh.swap(incoming_);
        }
        for (auto& transfer : fresh) {
            CURL* easy = curl_easy_init();
            auto r = std::make_unique<Running>();
            r->transfer = std::move(transfer);
            Configure(easy, *r);
            running[easy] = std::move(r);
            curl_multi_add_handle(multi, easy);
        }
        // Collected first because end erases from the map, which would invalidate the iterator of
        // the loop.
        std::vector<CURL*> cancelled;
        for (auto& [easy, r] : running) {
            if (r->transfer->cancelled) cancelled.push_back(easy);
        }
        for (CURL* easy : cancelled) end(easy, CURLE_ABORTED_BY_CALLBACK);
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
        }
        // Returns early on socket activity or Wake; otherwise it waits up to 50 ms with transfers
        // running and 1000 ms when idle.
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    std::vector<CURL*> remaining;
    for (auto& [easy, r] : running) {
        // Makes Finish report transfers cut off by shutdown as aborted.
        r->transfer->cancelled = true;
        remaining.push_back(easy);
    }
    for (CURL* easy : remaining) end(easy, CURLE_ABORTED_BY_CALLBACK);
}

}  // namespace engine
