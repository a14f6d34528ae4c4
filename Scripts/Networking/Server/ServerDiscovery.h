#pragma once
// Finds online servers for the server browser: a discovery request goes out as a broadcast on the
// local network and directly to the addresses the player entered, and every distinct server that
// answers is listed once, in the order the answers came. A socket of its own carries only these
// unconnected datagrams; nothing runs on a thread of its own (PollEvents delivers the answers).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Core/INetEventListener.h"
#include "Networking/Core/UdpTransport.h"
#include "StrikeCore/GameMode.h"

namespace ZVNet {

struct DiscoveredServer {
    std::string serverName;
    NetEndPoint endPoint;  // where the answer came from
    std::int32_t playerCount = 0;
    std::int32_t spectatorCount = 0;
    std::int32_t maxPlayers = 0;
    std::int32_t maxSpectators = 0;
    bool hasPassword = false;
    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
    bool accepting = false;  // in its lobby and admitting peers
    std::array<std::uint8_t, 16> serverId{};

    bool HasGuid(std::span<const std::uint8_t> bytes) const;
};

// A listed server's line "host:port": the text before its last colon, for the resolver (which takes
// an IPv6 host's brackets off), and the port after it; nothing when no number 0 to 65535 follows the
// last colon.
std::optional<HostAndPort> SplitServerLine(std::string_view line);

class ServerDiscovery final : private INetEventListener {
public:
    // A LAN holds few servers; answers beyond this many distinct ones are not kept, so a flood of
    // forged answers cannot grow the list without bound.
    static constexpr std::size_t maxServers = 256;

    // `broadcastPort` is where servers listen for the broadcast; tests move it off the real port.
    explicit ServerDiscovery(UdpTransportOptions options = {}, std::uint16_t broadcastPort = defaultPort);
    ~ServerDiscovery() override;
    ServerDiscovery(const ServerDiscovery&) = delete;
    ServerDiscovery& operator=(const ServerDiscovery&) = delete;

    // Starts the socket on a free port with a request for this version and an empty list.
    bool Start(std::string_view version);
    // Lines of the form host:port, kept for every later SendBroadcasts.
    void AddManualServers(const std::vector<std::string>& lines);
    // The broadcast every time (unless the local network is not to be searched); a direct request
    // to each manual server that has not answered yet.
    void SendBroadcasts();
    bool searchLocalNetwork = true;
    void PollEvents();
    void Stop();

    const std::vector<DiscoveredServer>& DiscoveredServers() const { return discovered_; }
    // A browser may reorder the list (to sort it); later answers are appended.
    std::vector<DiscoveredServer>& DiscoveredServers() { return discovered_; }
    // Forgets the servers found, so that each is listed again when it answers the next request.
    void ClearDiscovered();

private:
    void OnPeerConnected(NetPeer&) override {}
    void OnPeerDisconnected(NetPeer&, const DisconnectInfo&) override {}
    void OnNetworkError(const NetEndPoint&, int) override {}
    void OnNetworkReceive(NetPeer&, PacketReader&, DeliveryMethod) override {}
    void OnNetworkReceiveUnconnected(const NetEndPoint& endPoint, PacketReader& reader,
                                     UnconnectedMessageType messageType) override;
    void OnNetworkLatencyUpdate(NetPeer&, std::int32_t) override {}
    // Nobody connects to a discovery socket.
    void OnConnectionRequest(ConnectionRequest& request) override { request.Reject({}); }

    bool Listed(const NetEndPoint& endPoint) const;

    UdpTransportOptions options_;
    std::uint16_t broadcastPort_;
    std::unique_ptr<UdpTransport> host_;
    bool answering_ = false;  // answers are taken between Start and Stop
    std::vector<std::uint8_t> request_;
    std::vector<DiscoveredServer> discovered_;
    std::vector<std::string> manualServers_;
    bool fullLogged_ = false;
};

}  // namespace ZVNet
