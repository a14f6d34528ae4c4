/*
 * Speaks length-prefixed JSON frames over a local socket, without blocking once the connection is
 * made. Connect() sends the handshake; incoming traffic is read when the owner calls Poll(), which
 * first pushes out unsent_ bytes, then gathers input in received_ and cuts it into frames for
 * Handle(). Send() appends whole frames to unsent_, so a partly written frame is finished before
 * the next one begins. Closing runs through Dispose(), which empties both buffers, and the
 * callbacks run inside these calls on the caller's thread.
 */
#include "services/PresenceClient.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

namespace {

// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit an
// int. Bytes 2c 01 00 00 give 0x012c, which is 300.
std::uint32_t ReadLe32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void AppendLe32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A socket file of this user; in a shared folder such as /tmp anyone else could have put one there.
bool IsOwnSocketFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

// The process at the other end runs as this user.
bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid();
}

// A text member of a JSON object; empty when missing or of another type.
std::string TextMember(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

PresenceClient::PresenceClient(std::string applicationId) : applicationId_(std::move(applicationId)) {}

PresenceClient::~PresenceClient() { Dispose(); }

std::vector<std::string> PresenceClient::SocketPaths() {
    std::string folder = "/tmp";
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            folder = value;
            break;
        }
    }
    // folder is never empty here, so back() is valid: it is "/tmp" or a variable checked to hold
    // text. Only the first variable that is set is used; the rest are not searched.
    if (folder.back() == '/') folder.pop_back();
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(folder + "/discord-ipc-" + std::to_string(i));
    return paths;
}

bool PresenceClient::Connect() {
    Dispose();
    for (const std::string& path : SocketPaths()) {
        sockaddr_un address{};
        // sun_path must also hold the terminating zero, so a path as long as the array is already
        // too long.
        if (path.size() >= sizeof(address.sun_path) || !IsOwnSocketFile(path)) continue;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || !PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        // Set before Send(), which does nothing without a socket.
        socket_ = fd;
        Send(Opcode::Handshake, Json{{"v", 1}, {"client_id", applicationId_}}.dump());
        return true;
    }
    return false;
}

void PresenceClient::Dispose() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    received_.clear();
    unsent_.clear();
}

void PresenceClient::Fail(const std::string& message) {
    Dispose();
    if (onError) onError(message);
}

void PresenceClient::Send(Opcode opcode, const std::string& payload) {
    if (socket_ < 0) return;
    AppendLe32(unsent_, static_cast<std::uint32_t>(opcode));
    AppendLe32(unsent_, static_cast<std::uint32_t>(payload.size()));
    unsent_ += payload;
    Flush();
}

void PresenceClient::Flush() {
    while (socket_ >= 0 && !unsent_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of a SIGPIPE that
        // would end the process. A send may take only part of the bytes; the remainder stays at
        // the front.
        const ssize_t sent = ::send(socket_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            unsent_.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;  // the rest goes on the next poll
        } else if (!(sent < 0 && errno == EINTR)) {
            Dispose();
            if (onClosed) onClosed();
        }
    }
}

void PresenceClient::Poll() {
    Flush();
    std::uint8_t buffer[4096];
    while (socket_ >= 0) {
        const ssize_t got = ::recv(socket_, buffer, sizeof(buffer), 0);
        if (got > 0) {
            received_.insert(received_.end(), buffer, buffer + got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0 && errno == EINTR) continue;
        Dispose();  // the app closed the socket
        if (onClosed) onClosed();
        return;
    }
    std::size_t offset = 0;
    // socket_ is tested first: when Handle() closes the connection, received_ is empty while
    // offset is not, and the subtraction would wrap round.
    while (socket_ >= 0 && received_.size() - offset >= 8) {
        const auto opcode = static_cast<Opcode>(ReadLe32(received_.data() + offset));
        const std::uint32_t length = ReadLe32(received_.data() + offset + 4);
        // Checked before the payload is awaited, so a frame announced as too large is refused from
        // its header alone.
        if (length > MaxFrameBytes) {
            Fail("the presence app sent a frame of " + std::to_string(length) + " bytes");
            return;
        }
        // With 18 bytes buffered and a length of 20, 10 payload bytes are there and the frame
        // waits for a later Poll().
        if (received_.size() - offset - 8 < length) break;
        // A copy, because Handle() may close the connection and so empty received_.
        const std::string payload(reinterpret_cast<const char*>(received_.data() + offset + 8), length);
        offset += 8 + length;
        Handle(opcode, payload);
    }
    if (socket_ >= 0) received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PresenceClient::Handle(Opcode opcode, const std::string& payload) {
    // Parsed without exceptions. This comes before the switch, so pings and unknown opcodes must
    // carry JSON too.
    const Json message = Json::parse(payload, nullptr, false);
    if (message.is_discarded()) {
        Fail("the presence app sent a frame that is not JSON");
        return;
    }
    switch (opcode) {
        case Opcode::Ping:
            Send(Opcode::Pong, payload);
            return;
        case Opcode::Close: {
            Dispose();
            if (onClosed) onClosed();
            return;
        }
        case Opcode::Frame: {
            // Members of an unexpected type read as absent: the frame is used up either way.
            const std::string event = TextMember(message, "evt");
            if (event == "READY") {
                if (onReady) onReady();
            } else if (event == "ERROR") {
                const std::string text = message.is_object() ? TextMember(message.value("data", Json()), "message") : "";
                if (onError) onError(text.empty() ? "error" : text);
            }
            return;
        }
        default:
            return;
    }
}

void PresenceClient::SetActivity(const std::optional<Json>& activity) {
    // Without an activity the member is null, which clears the shown one. Nothing is kept while
    // disconnected: Send() drops the frame, so the activity has to be set again after connecting.
    const Json message = {{"cmd", "SET_ACTIVITY"},
                          {"args", {{"pid", static_cast<int>(::getpid())}, {"activity", activity ? *activity : Json()}}},
                          {"nonce", std::to_string(++nonce_)}};
    // Titles come from song files: invalid UTF-8 is replaced, never a reason to throw.
    Send(Opcode::Frame, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
