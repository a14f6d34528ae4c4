#pragma once
// What the transport reports. Every call is made from UdpTransport::PollEvents, on the thread
// that polls, never from a thread of its own.
#include <cstdint>
#include <span>
#include <vector>

#include "Networking/Core/NetEndPoint.h"
#include "Networking/Core/NetPeer.h"
#include "Networking/Core/PacketReader.h"

namespace ZVNet {

enum class DeliveryMethod : std::uint8_t {
    Unreliable = 0,         // may be lost, duplicated copies are dropped, any order
    Sequenced = 1,          // may be lost; one older than the newest already delivered is dropped
    ReliableUnordered = 2,  // delivered once; served by the ordered kind, a stronger promise
    ReliableOrdered = 3,    // delivered once, in the order sent on its channel
};
inline constexpr std::uint8_t deliveryMethodCount = 4;

enum class DisconnectReason : std::uint8_t {
    ConnectionFailed,       // the remote end never answered the connection attempt
    Timeout,                // a connected peer stopped answering
    HostUnreachable,        // kept for callers; the transport cannot tell it from a failed connect
    RemoteConnectionClose,  // the remote end closed the connection (or stopped)
    DisconnectPeerCalled,   // this side called DisconnectPeer
    ConnectionRejected,     // the remote end answered the request with a rejection
};

struct DisconnectInfo {
    DisconnectReason reason = DisconnectReason::ConnectionFailed;
    // The rejection's data for ConnectionRejected; empty otherwise.
    std::span<const std::uint8_t> additionalData;
};

enum class UnconnectedMessageType : std::uint8_t { Basic = 0, Broadcast = 1 };

// A connection request with the data its sender attached. The listener answers it inside
// OnConnectionRequest; a request left unanswered is rejected without data.
class ConnectionRequest {
public:
    ConnectionRequest(NetPeer& peer, std::span<const std::uint8_t> data) : peer_(peer), data_(data) {}

    const NetEndPoint& RemoteEndPoint() const { return peer_.EndPoint(); }
    std::span<const std::uint8_t> Data() const { return data_; }
    // The peer that will be connected; the caller may set its tag.
    NetPeer& Accept() {
        accepted_ = true;
        return peer_;
    }
    void Reject(std::span<const std::uint8_t> data) {
        accepted_ = false;
        rejectData_.assign(data.begin(), data.end());
    }
    bool Accepted() const { return accepted_; }
    const std::vector<std::uint8_t>& RejectData() const { return rejectData_; }

private:
    NetPeer& peer_;
    std::span<const std::uint8_t> data_;
    bool accepted_ = false;
    std::vector<std::uint8_t> rejectData_;
};

class INetEventListener {
public:
    virtual ~INetEventListener() = default;
    virtual void OnPeerConnected(NetPeer& peer) = 0;
    virtual void OnPeerDisconnected(NetPeer& peer, const DisconnectInfo& info) = 0;
    // `socketError` is an errno value; SocketErrorName gives its name.
    virtual void OnNetworkError(const NetEndPoint& endPoint, int socketError) = 0;
    // The reader is valid only during the call.
    virtual void OnNetworkReceive(NetPeer& peer, PacketReader& reader, DeliveryMethod deliveryMethod) = 0;
    virtual void OnNetworkReceiveUnconnected(const NetEndPoint& endPoint, PacketReader& reader,
                                             UnconnectedMessageType messageType) = 0;
    virtual void OnNetworkLatencyUpdate(NetPeer& peer, std::int32_t latency) = 0;
    virtual void OnConnectionRequest(ConnectionRequest& request) = 0;
};

// "ConnectionRefused", "HostUnreachable", ... for the errno values a UDP socket reports.
const char* SocketErrorName(int socketError);

}  // namespace ZVNet
