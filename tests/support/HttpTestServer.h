#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of code that talks HTTP (web requests, downloads, analytics).
// It serves canned responses by path (the part before '?'), answers 404 for anything else, can hold a
// response back for a while (time-outs), records every request it received, and counts how many requests
// are being answered at once. Each connection gets one response and is closed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpResponse {
    HttpResponse(int status = 200, std::string body = {}) : status(status), body(std::move(body)) {}  // NOLINT
    int status;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // before anything is sent
};

struct HttpRequest {
    std::string method;
    std::string target;  // path with query, as sent
    std::string path;    // without query
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

class HttpTestServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpTestServer();  // listening on an ephemeral port when it returns
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string Url(std::string_view path = "/") const;

    void Serve(const std::string& path, HttpResponse response);
    // Asked for paths that Serve does not know (instead of the 404).
    void SetFallback(Handler handler);

    std::vector<HttpRequest> requests() const;
    // Waits until at least count requests have been received; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    int maxConcurrent() const { return maxConcurrent_; }

    // A loopback port on which nothing listens (for refused connections).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Answer(int client);
    HttpResponse Respond(const HttpRequest& request);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::map<std::string, HttpResponse> routes_;
    Handler fallback_;
    std::vector<HttpRequest> requests_;
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
