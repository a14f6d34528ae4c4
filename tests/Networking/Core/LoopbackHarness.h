/*
 * Gives transport tests a controllable network inside one process. A test points its client at the
 * relay's port and the relay at the server's, then steps both transports and the relay through
 * PumpUntil. RecordingListener copies what the callbacks deliver, so assertions can run after the
 * events. The relay has no thread of its own: datagrams move only while Pump runs.
 */
#pragma once
// Loopback helpers for transport tests: a listener that records events, a seeded lossy UDP relay,
// and a bounded pump loop. Every socket here sends only to 127.0.0.0/8.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "Networking/Core/UdpTransport.h"

namespace zvnettest {

// The address is a fixed valid literal, so the parse result is dereferenced without a check.
inline ZVNet::NetEndPoint Loopback(std::uint16_t port) { return *ZVNet::NetEndPoint::Parse("127.0.0.1", port); }

struct ReceivedPayload {
    std::vector<std::uint8_t> bytes;
    ZVNet::DeliveryMethod deliveryMethod;
};

struct RecordedDisconnect {
    ZVNet::DisconnectReason reason;
    std::vector<std::uint8_t> data;
};

struct RecordedDatagram {
    ZVNet::NetEndPoint from;
    std::vector<std::uint8_t> bytes;
    ZVNet::UnconnectedMessageType type;
};

class RecordingListener : public ZVNet::INetEventListener {
public:
    // Borrowed pointers, not owned: a peer is listed from its connect event until its disconnect
    // event.
    std::vector<ZVNet::NetPeer*> connected;
    std::vector<RecordedDisconnect> disconnects;
    std::vector<ReceivedPayload> received;
    std::vector<RecordedDatagram> datagrams;
    std::vector<std::vector<std::uint8_t>> requests;
    int latencyReports = 0;
    // Answers a request; accepts when unset.
    std::function<void(ZVNet::ConnectionRequest&)> onRequest;
    std::function<void(ZVNet::NetPeer&)> onConnected;

    void OnPeerConnected(ZVNet::NetPeer& peer) override {
        connected.push_back(&peer);
        if (onConnected) onConnected(peer);
    }
    void OnPeerDisconnected(ZVNet::NetPeer& peer, const ZVNet::DisconnectInfo& info) override {
        // Removed by address, so the list doesn't keep a pointer to a peer that has gone. A peer
        // that was not listed erases nothing, but its disconnect is still recorded.
        std::erase(connected, &peer);
        disconnects.push_back({info.reason, {info.additionalData.begin(), info.additionalData.end()}});
    }
    void OnNetworkError(const ZVNet::NetEndPoint&, int) override {}
    void OnNetworkReceive(ZVNet::NetPeer&, ZVNet::PacketReader& reader, ZVNet::DeliveryMethod method) override {
        // Takes the whole unread rest and copies it into a vector, so the record does not depend
        // on the reader after the callback returns.
        auto bytes = reader.ReadBytes(reader.Remaining());
        received.push_back({{bytes.begin(), bytes.end()}, method});
    }
    void OnNetworkReceiveUnconnected(const ZVNet::NetEndPoint& from, ZVNet::PacketReader& reader,
                                     ZVNet::UnconnectedMessageType type) override {
        auto bytes = reader.ReadBytes(reader.Remaining());
        datagrams.push_back({from, {bytes.begin(), bytes.end()}, type});
    }
    void OnNetworkLatencyUpdate(ZVNet::NetPeer&, std::int32_t) override { ++latencyReports; }
    void OnConnectionRequest(ZVNet::ConnectionRequest& request) override {
        // The request data is copied before the request is answered, so requests that the handler
        // turns down are recorded too.
        requests.emplace_back(request.Data().begin(), request.Data().end());
        // A handler that is set takes over the whole decision; nothing is accepted on its behalf.
        if (onRequest)
            onRequest(request);
        else
            request.Accept();
    }
};

// A UDP relay on loopback between one client and one server that drops, duplicates, reorders and
// corrupts datagrams with a seeded generator.
class LossyRelay {
public:
    struct Faults {
        double drop = 0;
        double duplicate = 0;
        double reorder = 0;        // held back until the next datagram in the same direction
        double corruption = 0;  // chance that one byte of a datagram is changed
    };

    LossyRelay(std::uint16_t serverPort, Faults faults, std::uint32_t seed)
        : faults(faults), random_(seed), server_(Address(serverPort)) {
        clientSide_ = Bind();
        serverSide_ = Bind();
    }
    ~LossyRelay() {
        close(clientSide_);
        close(serverSide_);
    }

    // Port the client must send to. Bind asks for port 0, so the system picks a free one and it
    // has to be read back from the socket.
    std::uint16_t Port() const {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(clientSide_, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }

    // Moves every datagram waiting in either direction; never blocks.
    void Pump() {
        // The client's direction goes first because it is what fills client_. Until the client has
        // sent something there is no address for the server's datagrams, and they wait in the
        // socket.
        Move(clientSide_, serverSide_, server_, heldToServer_, true);
        if (client_) Move(serverSide_, clientSide_, *client_, heldToClient_, false);
    }

    Faults faults;
    // While false, arriving datagrams are still read from the sockets and counted as dropped, so
    // they do not pile up and arrive later.
    bool forwarding = true;
    // Counts sends, not arrivals: a duplicated datagram adds two to forwarded and one to
    // duplicated.
    int forwarded = 0, dropped = 0, duplicated = 0, reordered = 0, corrupted = 0;

private:
    static sockaddr_in Address(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int Bind() {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address = Address(0);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    }
    // The draw lies in [0, 1), so a chance of 0 never fires. It still uses up a random number, so
    // changing the order of the checks in Move changes what a given seed produces.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    void Send(int fd, const sockaddr_in& to, const std::vector<std::uint8_t>& datagram) {
        sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ++forwarded;
    }

    // Empties one socket into the other, applying the faults in a fixed order: drop, corruption,
    // reorder, duplicate. At most one datagram per direction is held back at a time.
    void Move(int from, int to, const sockaddr_in& destination, std::optional<std::vector<std::uint8_t>>& held,
              bool fromClient) {
        std::uint8_t buffer[65536];
        bool movedAny = false;
        for (;;) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            const ssize_t size =
                recvfrom(from, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
            // The socket is non-blocking, so an empty queue shows up as a negative size and ends
            // the loop.
            if (size < 0) break;
            // The latest sender counts as the client, so answers follow a client that comes back
            // on another port.
            if (fromClient) client_ = sender;
            movedAny = true;
            if (!forwarding || Chance(faults.drop)) {
                ++dropped;
                continue;
            }
            std::vector<std::uint8_t> datagram(buffer, buffer + size);
            if (Chance(faults.corruption)) {
                // The mask is 1 to 255 and never 0, so the chosen byte really changes.
                datagram[random_() % datagram.size()] ^= static_cast<std::uint8_t>(1 + random_() % 255);
                ++corrupted;
            }
            if (!held && Chance(faults.reorder)) {
                held = std::move(datagram);
                ++reordered;
                continue;
            }
            Send(to, destination, datagram);
            if (Chance(faults.duplicate)) {
                Send(to, destination, datagram);
                ++duplicated;
            }
            // The held datagram leaves after the newer one. With A held and B arriving, the
            // receiver sees B, then A, or B, B, A when B is duplicated.
            if (held) {
                Send(to, destination, *held);
                held.reset();
            }
        }
        // Nothing came after a held datagram: it goes now, one pump late.
        if (!movedAny && held) {
            Send(to, destination, *held);
            held.reset();
        }
    }

    // Seeded by the test. The faults repeat for a seed only if the datagrams also arrive in the
    // same order.
    std::mt19937 random_;
    sockaddr_in server_;
    std::optional<sockaddr_in> client_;
    int clientSide_ = -1;
    int serverSide_ = -1;
    std::optional<std::vector<std::uint8_t>> heldToServer_;
    std::optional<std::vector<std::uint8_t>> heldToClient_;
};

// Calls `step` until `done` holds or `limit` passes; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first step, so nothing is pumped if it already holds. The
    // deadline is looked at only between steps, so a slow step can overrun the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// Options for tests: short timeouts, so failures and timeouts show within a second or two.
inline ZVNet::UdpTransportOptions QuickOptions() {
    ZVNet::UdpTransportOptions options;
    options.peerTimeoutMinimumMs = 400;
    options.peerTimeoutMaximumMs = 1000;
    // Tests never look names up.
    options.resolveHost = [](const std::string& host) { return ZVNet::NetEndPoint::Parse(host, 0); };
    return options;
}

}  // namespace zvnettest
