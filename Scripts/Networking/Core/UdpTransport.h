#pragma once
// The reliable-UDP transport of online play, a thin layer over ENet. It adds what ENet lacks:
// - a handshake whose request carries data, answered by an accept or by a rejection with data;
// - tagged disconnects, so a peer learns whether it timed out, was closed or was rejected;
// - logical channels with four delivery kinds (each logical channel uses two ENet channels, so
//   sequenced traffic never waits behind reliable traffic);
// - unconnected and broadcast datagrams on the same socket, with a CRC-32C trailer;
// - periodic latency reports.
// Every ENet datagram carries a CRC-32C (ENet's checksum field), so damaged datagrams are dropped
// unread. ENet is IPv4 only: IPv6 peers and servers reach it through an Ipv6Relay, and every
// address this transport reports is the real one.
//
// Nothing runs on its own thread: PollEvents services the socket and reports every event to the
// listener on the calling thread. Stop may be called from inside a listener call; the transport
// then reports nothing more and stops when the current call returns.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Networking/Core/INetEventListener.h"
#include "Networking/Core/Ipv6Relay.h"
#include "Networking/Core/NetEndPoint.h"
#include "Networking/Core/NetPeer.h"

struct _ENetHost;
struct _ENetEvent;

namespace ZVNet {

// Turns a host name into an address (the end point's port is not used). Injectable, so tests never
// look names up on the network.
using HostResolver = std::function<std::optional<NetEndPoint>(const std::string& host)>;
// Literals (IPv6 ones in brackets too) and the system's resolver, which prefers an IPv4 address.
std::optional<NetEndPoint> ResolveWithSystem(const std::string& host);

struct UdpTransportOptions {
    // Connected peers at most; a few more ENet slots are kept for requests in flight, so a full
    // host still answers a request (with a rejection) instead of ignoring it.
    std::size_t maxConnections = 32;
    bool unconnectedMessagesEnabled = false;
    bool broadcastReceiveEnabled = false;
    // Where SendBroadcast sends; tests use a loopback broadcast address such as 127.255.255.255.
    std::uint32_t broadcastAddress = 0xFFFFFFFFu;
    // A connected peer that stops answering is dropped after between these many milliseconds.
    std::uint32_t peerTimeoutMinimumMs = 5000;
    std::uint32_t peerTimeoutMaximumMs = 30000;
    // A remote peer has this long to send its request after the link stands (a real one sends it at
    // once). With maxPendingRequests waiting, a new one replaces the one that has waited longest.
    std::chrono::milliseconds requestTimeout{2000};
    std::size_t maxPendingRequests = 16;
    // A link that a remote side asked for but has not confirmed (it may be a forged sender, which
    // never will) holds an ENet slot for this long at most, and one address holds a few at most (the
    // newest), so a burst of such requests cannot keep real players out.
    std::chrono::milliseconds halfOpenTimeout{1000};
    std::size_t maxHalfOpenPerAddress = 2;
    // A connected peer that does not take what this host sends it, so that more than this many bytes
    // wait for it unsent or unacknowledged, is dropped: its backlog would slow every service.
    std::size_t maxBackloggedBytes = 512 * 1024;
    std::size_t maxRequestData = 4096;
    std::chrono::milliseconds latencyInterval{1000};
    // What one peer may make this host buffer: one message, and everything waiting to be delivered.
    std::size_t maxPacketSize = 256 * 1024;
    std::size_t maxWaitingData = 1024 * 1024;
    // Unconnected datagrams kept between two polls; further ones are dropped.
    std::size_t maxQueuedUnconnected = 64;
    HostResolver resolveHost = ResolveWithSystem;
    // A server also listens on every IPv6 address, on the same port, when the host has IPv6.
    bool serveIpv6 = false;
    Ipv6RelayOptions ipv6Relay;
};

class UdpTransport {
public:
    UdpTransport(INetEventListener& listener, UdpTransportOptions options = {});
    ~UdpTransport();
    UdpTransport(const UdpTransport&) = delete;
    UdpTransport& operator=(const UdpTransport&) = delete;

    // 1 to 64; throws std::invalid_argument("Channels count must be between 1 and 64") otherwise.
    // Takes effect at the next Start.
    void SetChannelsCount(int count);
    int ChannelsCount() const { return channelsCount_; }
    UdpTransportOptions& Options() { return options_; }

    // Binds an IPv4 address (dotted, "0.0.0.0" for every interface) and port (0: any free one);
    // with serveIpv6, every IPv6 address on the same port as well, where the host allows it.
    bool Start(const std::string& address = "0.0.0.0", std::uint16_t port = 0);
    // Whether the IPv6 side of a serveIpv6 start stands; when not, Ipv6Failure says why.
    bool ServesIpv6() const { return servingIpv6_; }
    const std::string& Ipv6Failure() const { return ipv6Failure_; }
    void Stop();
    bool IsRunning() const { return host_ != nullptr && !stopRequested_; }
    std::uint16_t LocalPort() const;

    // Starts a connection; the request data goes to the remote listener's OnConnectionRequest.
    // nullptr when not running or no slot is free.
    NetPeer* Connect(const NetEndPoint& endPoint, std::span<const std::uint8_t> requestData);
    // Resolves `host` first; nullptr when it does not resolve (or is IPv6 and the host has none).
    NetPeer* Connect(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> requestData);

    // Reports every queued event to the listener, sends what is queued, and returns.
    void PollEvents();

    // The bytes are copied before the call returns. False when the peer is not connected.
    bool Send(NetPeer& peer, std::span<const std::uint8_t> bytes, int channel, DeliveryMethod deliveryMethod);
    void SendToAll(std::span<const std::uint8_t> bytes, int channel, DeliveryMethod deliveryMethod);
    // Closes the connection; OnPeerDisconnected(DisconnectPeerCalled) follows in the same or the
    // next poll, and the remote peer sees RemoteConnectionClose.
    void DisconnectPeer(NetPeer& peer);

    bool SendUnconnected(std::span<const std::uint8_t> bytes, const NetEndPoint& endPoint);
    bool SendBroadcast(std::span<const std::uint8_t> bytes, std::uint16_t port);

    // Connected peers in the order they connected.
    const std::vector<NetPeer*>& ConnectedPeers() const { return connected_; }
    NetPeer* FirstPeer() const { return connected_.empty() ? nullptr : connected_.front(); }

private:
    struct QueuedDatagram {
        NetEndPoint from;
        UnconnectedMessageType type;
        std::vector<std::uint8_t> payload;
    };

    static int Intercept(_ENetHost* host, _ENetEvent* event);
    bool SendRaw(std::span<const std::uint8_t> bytes, const NetEndPoint& endPoint, UnconnectedMessageType type);
    void HandleEvent(_ENetEvent& event);
    void HandleConnect(_ENetEvent& event);
    void HandleDisconnect(_ENetEvent& event);
    void HandleReceive(NetPeer& peer, std::span<const std::uint8_t> packet);
    void HandleRequest(NetPeer& peer, std::span<const std::uint8_t> data);
    bool SendFrame(NetPeer& peer, std::uint8_t header, std::span<const std::uint8_t> body, int enetChannel,
                   std::uint32_t flags);
    void ReportDisconnect(NetPeer& peer, DisconnectReason reason, std::span<const std::uint8_t> data);
    void DeliverUnconnected();
    void DeliverLocalDisconnects();
    void ExpireRequests();
    void ExpireHalfOpenLinks();
    void DropBackloggedPeers();
    void ReportLatencies();
    NetPeer& Adopt(std::unique_ptr<NetPeer> peer);
    // Where the relay sends what it hears: this host's ENet socket.
    NetEndPoint RelayTarget() const;
    // The end point behind an address ENet reports: the IPv6 one when the relay carries it.
    NetEndPoint RealEndPoint(std::uint32_t address, std::uint16_t port) const;
    // The address ENet must use for an end point; made through the relay for an IPv6 one.
    std::optional<NetEndPoint> EnetEndPoint(const NetEndPoint& endPoint);
    void PumpRelay();
    void Forget(NetPeer& peer);
    void DestroyHost();

    INetEventListener& listener_;
    UdpTransportOptions options_;
    int channelsCount_ = 1;
    _ENetHost* host_ = nullptr;
    bool polling_ = false;
    bool stopRequested_ = false;
    std::int32_t nextPeerId_ = 0;
    std::vector<std::unique_ptr<NetPeer>> peers_;  // every peer the transport knows, any state
    std::vector<NetPeer*> connected_;
    std::vector<NetPeer*> localDisconnects_;
    std::vector<QueuedDatagram> unconnected_;
    struct HalfOpenLink {
        _ENetPeer* enetPeer;
        std::uint32_t connectId;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<HalfOpenLink> halfOpen_;  // oldest first
    std::chrono::steady_clock::time_point nextLatencyReport_{};
    // Made by a serveIpv6 start, or by the first IPv6 end point this side talks to.
    std::unique_ptr<Ipv6Relay> relay_;
    bool servingIpv6_ = false;
    std::string ipv6Failure_;
};

}  // namespace ZVNet
