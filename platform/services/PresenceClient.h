#pragma once
// A client of the chat app's local presence socket: a unix socket "discord-ipc-N" (N = 0 to 9) in
// $XDG_RUNTIME_DIR, else $TMPDIR, $TMP, $TEMP or /tmp, carrying frames of a 32-bit little-endian opcode,
// a 32-bit little-endian length and that many bytes of UTF-8 JSON. The client says hello with the
// application id, waits for the app's READY and then sets or clears the player's activity.
//
// Everything happens on the calling thread, without blocking: Poll() once per frame connects when asked,
// reads what arrived and raises the events. Frames larger than MaxFrameBytes, or that do not read as
// JSON, close the connection with an error; a frame whose members have unexpected types is read once
// and dropped. Only a socket file owned by this user, with a process of this user at its other end,
// is trusted: the folders searched after $XDG_RUNTIME_DIR may be shared with other users.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PresenceClient {
public:
    enum class Opcode : std::uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };
    static constexpr std::uint32_t MaxFrameBytes = 64 * 1024;

    explicit PresenceClient(std::string applicationId);
    ~PresenceClient();
    PresenceClient(const PresenceClient&) = delete;
    PresenceClient& operator=(const PresenceClient&) = delete;

    // The first socket that accepts a connection; false when there is none (no app running).
    bool Connect();
    bool connected() const { return socket_ >= 0; }
    // Reads and answers what arrived; raises onReady, onError and onClosed.
    void Poll();
    // The activity shown (an object with details, state and assets); none clears it.
    void SetActivity(const std::optional<nlohmann::json>& activity);
    void Dispose();

    std::function<void()> onReady;
    std::function<void(const std::string& message)> onError;
    std::function<void()> onClosed;

    // The socket paths tried, in order.
    static std::vector<std::string> SocketPaths();

private:
    void Send(Opcode opcode, const std::string& payload);
    void Flush();
    void Handle(Opcode opcode, const std::string& payload);
    void Fail(const std::string& message);
    std::string applicationId_;
    int socket_ = -1;
    std::vector<std::uint8_t> received_;
    std::string unsent_;
    std::uint64_t nonce_ = 0;
};

}  // namespace engine
