#pragma once
// Carries IPv6 traffic to and from an ENet host, which speaks IPv4 only. One IPv6 UDP socket (the
// front) faces the network; each IPv6 end point it talks to gets a loopback socket of its own,
// connected to the ENet host, so ENet sees that end point as a loopback address of its own and its
// replies to that address leave through the front to the right end point. The transport asks the
// relay for the real end point behind such an address, so admission rules, logs and the peer's
// shown address see the IPv6 peer, never the loopback one.
//
// Bounds: at most maxMappings end points at once. A mapping no connection stands on yet (a forged
// sender, a discovery request, a join under way) is unconfirmed: at most maxUnconfirmed of them,
// and maxUnconfirmedPerPrefix from one /64 (what one IPv6 host usually holds); a new one pushes out
// the oldest of its prefix, then the oldest of all, so a flood of new source addresses cannot take
// the room of a connection. Unconfirmed mappings close after unconfirmedIdle without a datagram,
// confirmed ones after idle. Nothing runs between two Pump calls, and a Pump with nothing to relay
// costs one system call per socket.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Networking/Core/NetEndPoint.h"

namespace ZVNet {

struct Ipv6RelayOptions {
    std::size_t maxMappings = 64;
    std::size_t maxUnconfirmed = 32;
    std::size_t maxUnconfirmedPerPrefix = 4;
    std::chrono::milliseconds unconfirmedIdle{3000};
    std::chrono::milliseconds idle{60000};
    // Datagrams moved in one Pump at most, each way, so a flood cannot hold the caller's frame.
    std::size_t maxDatagramsPerPump = 4096;
};

class Ipv6Relay {
public:
    using Clock = std::chrono::steady_clock;

    // Binds the front to [::]:frontPort (0: a free port), IPv6 only, and relays to the IPv4 ENet
    // host at `target`. With acceptNewSenders a datagram from an unknown end point makes a mapping
    // (a server); without, only end points asked for with LoopbackFor are relayed (a client).
    // Nothing, with the reason in `failure`, when the host has no IPv6 or the port is taken.
    static std::unique_ptr<Ipv6Relay> Open(std::uint16_t frontPort, const NetEndPoint& target, bool acceptNewSenders,
                                           Ipv6RelayOptions options, std::string& failure);
    ~Ipv6Relay();
    Ipv6Relay(const Ipv6Relay&) = delete;
    Ipv6Relay& operator=(const Ipv6Relay&) = delete;

    std::uint16_t FrontPort() const { return frontPort_; }
    // The address ENet sends to for `remote` (an IPv6 end point), made when missing. Nothing when
    // no room can be made or no socket opened.
    std::optional<NetEndPoint> LoopbackFor(const NetEndPoint& remote, Clock::time_point now);
    // The IPv6 end point behind an address ENet sees, when it is one of the relay's.
    std::optional<NetEndPoint> RemoteOf(const NetEndPoint& enetSide) const;
    // A connection stands on the mapping of this ENet-side address: it stays until it idles out.
    void Confirm(const NetEndPoint& enetSide);
    // Moves what waits in either direction and closes idle mappings.
    void Pump(Clock::time_point now);
    std::size_t MappingCount() const { return mappings_.size(); }

private:
    struct Mapping {
        NetEndPoint remote;
        int socket = -1;
        std::uint16_t loopbackPort = 0;
        bool confirmed = false;
        Clock::time_point lastActive;
    };

    Ipv6Relay(int front, std::uint16_t frontPort, const NetEndPoint& target, bool acceptNewSenders,
              Ipv6RelayOptions options);
    Mapping* Find(const NetEndPoint& remote);
    Mapping* Admit(const NetEndPoint& remote, Clock::time_point now);
    bool MakeRoomFor(const NetEndPoint& remote);
    void Close(std::size_t index);
    void Expire(Clock::time_point now);
    void RelayFromFront(Clock::time_point now);
    void RelayToFront(Clock::time_point now);

    int front_;
    std::uint16_t frontPort_;
    NetEndPoint target_;
    bool acceptNewSenders_;
    Ipv6RelayOptions options_;
    std::vector<Mapping> mappings_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace ZVNet
