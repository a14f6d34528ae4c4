#pragma once
// One remote end of the transport. The transport owns it from the first packet until the
// disconnect has been reported; a listener must not keep the reference past OnPeerDisconnected.
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Networking/Core/NetEndPoint.h"

struct _ENetPeer;

namespace ZVNet {

enum class PeerState : std::uint8_t {
    Connecting,  // this side asked to connect and waits for the answer to its request
    Pending,     // the remote side asked; its request has not been answered yet
    Connected,
};

// What the game attaches to an accepted peer: a spectator's name or a player's profile block.
using PeerTag = std::variant<std::monostate, std::string, std::vector<std::uint8_t>>;

class NetPeer {
public:
    NetPeer(std::int32_t id, NetEndPoint endPoint, PeerState state) : id_(id), endPoint_(endPoint), state_(state) {}
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    std::int32_t Id() const { return id_; }
    const NetEndPoint& EndPoint() const { return endPoint_; }
    PeerState State() const { return state_; }
    // The mean round trip in milliseconds.
    std::int32_t RoundTripTime() const;

    PeerTag Tag;
    // Faulty messages of this peer written to the log so far (the node stops at a limit).
    std::uint32_t loggedFaults = 0;

private:
    friend class UdpTransport;

    std::int32_t id_;
    NetEndPoint endPoint_;
    PeerState state_;
    _ENetPeer* enetPeer_ = nullptr;
    // Connecting: the request to send once the link stands. After a rejection: its data.
    std::vector<std::uint8_t> handshakeData_;
    bool rejected_ = false;
    std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace ZVNet
