/*
 * Runs a small HTTP/1.1 server on loopback inside the test process. One thread accepts connections
 * and gives each its own thread, which reads a single request, records it, picks the answer and
 * closes the connection. Recording and picking happen under mutex_, shared with the test's calls
 * that set routes or look at the requests, while the answer's delay and the sending run outside
 * it. Destruction raises stopping_, which the accept loop and the delays poll, then joins the
 * threads.
 */
#include "tests/support/HttpTestServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <charconv>
#include <optional>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Binds without listening. Port 0 lets the kernel choose a free one, which PortOf reads back.
int BindLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return; the default SIGPIPE would end the whole test
        // process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (it timed out): nothing more to do
        sent += static_cast<size_t>(n);
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads one request; false when the client closed early or sent something unreadable.
bool ReadRequest(int fd, HttpRequest& request) {
    std::string data;
    char buffer[4096];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // The size is checked before the append, so the head is given up once more than 1 MiB has
        // gathered without a blank line.
        if (n <= 0 || data.size() > (1u << 20)) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    const size_t lineEnd = data.find("\r\n");
    const std::string line = data.substr(0, lineEnd);
    const size_t space1 = line.find(' ');
    const size_t space2 = line.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos) return false;
    request.method = line.substr(0, space1);
    request.target = line.substr(space1 + 1, space2 - space1 - 1);
    // "/a?b=1" stays whole in target and gives path "/a"; without a '?' find returns npos and
    // substr takes it all.
    request.path = request.target.substr(0, request.target.find('?'));
    size_t at = lineEnd + 2;
    while (at < headerEnd) {
        const size_t end = data.find("\r\n", at);
        const std::string header = data.substr(at, end - at);
        const size_t colon = header.find(':');
        if (colon != std::string::npos) {
            std::string value = header.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // Lowercase keys let lookups ignore the sender's spelling; a repeated header keeps its
            // last value.
            request.headers[Lower(header.substr(0, colon))] = value;
        }
        at = end + 2;
    }
    size_t length = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
        auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), length);
        if (error != std::errc() || length > (64u << 20)) return false;
    }
    // recv can deliver the start of the body along with the head, so those bytes count toward
    // `length` first.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

HttpTestServer::HttpTestServer() {
    listener_ = BindLoopback(0);
    ::listen(listener_, 64);
    // Listening and the port are settled before the thread starts, as AcceptLoop uses listener_ at
    // once; clients that connect earlier wait in the backlog.
    port_ = PortOf(listener_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    // The acceptor goes first: it alone adds to connections_, so once it is joined the list can be
    // walked without a lock. The listener is closed last, when nothing polls it any more.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
}

std::string HttpTestServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpTestServer::Serve(const std::string& path, HttpResponse response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

void HttpTestServer::SetFallback(Handler handler) {
    std::lock_guard lock(mutex_);
    // Respond calls the handler with mutex_ held, so a handler must not call Serve, SetFallback,
    // requests or WaitForRequests on this server.
    fallback_ = std::move(handler);
}

std::vector<HttpRequest> HttpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool HttpTestServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts the requests since the server started and gives false on timeout. A counted request
    // may not have been answered yet.
    return received_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

int HttpTestServer::UnusedPort() {
    const int fd = BindLoopback(0);
    const int port = PortOf(fd);
    ::close(fd);  // bound but never listened on, then released: connections are refused
    return port;
}

void HttpTestServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to check stopping_ when no client comes.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        connections_.emplace_back([this, client] { Answer(client); });
    }
}

HttpResponse HttpTestServer::Respond(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    received_.notify_all();
    if (auto it = routes_.find(request.path); it != routes_.end()) return it->second;
    if (fallback_) return fallback_(request);
    HttpResponse missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

void HttpTestServer::Answer(int client) {
    const int now = ++concurrent_;
    int seen = maxConcurrent_;
    // Raises the maximum to `now` unless another thread has set a higher one. A failed exchange
    // reloads `seen`: with now 3 and seen 2, a 5 stored meanwhile ends the loop.
    while (now > seen && !maxConcurrent_.compare_exchange_weak(seen, now)) {
    }
    HttpRequest request;
    std::optional<std::string> answer;
    if (ReadRequest(client, request)) {
        const HttpResponse response = Respond(request);
        // Sleep in small steps so that a stopping server never waits out a long delay.
        const auto until = std::chrono::steady_clock::now() + response.delay;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A server being destroyed sends nothing; the client just sees the connection close.
        if (!stopping_) {
            std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
            head += "Content-Type: " + response.contentType + "\r\n";
            head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
            head += "Connection: close\r\n\r\n";
            answer = head + response.body;
        }
    }
    // A request runs until its answer goes out: the client may start its next request as soon as the
    // answer arrives, before this thread has closed the connection.
    --concurrent_;
    if (answer) SendAll(client, *answer);
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}

}  // namespace testsupport
