/*
 * Searches for servers in rounds: Start encodes the request once, and each SendBroadcasts sends
 * those same bytes until the next Start. Answers reach the list through PollEvents, so a caller
 * has to keep polling after it has sent. Repeats are recognised in two ways: the sending side
 * skips a manual server by its end point, the receiving side drops an answer by its server id.
 * Stop leaves the list and the transport in place, so the results stay readable and Start can run
 * again.
 */
#include "Networking/Server/ServerDiscovery.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "Networking/Core/PacketWriter.h"
#include "StrikeCore/Log.h"

namespace ZVNet {

namespace {

bool Blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

// Both lengths are compared too, so a span that is not 16 bytes long is unequal and is not read
// past its end.
bool DiscoveredServer::HasGuid(std::span<const std::uint8_t> bytes) const {
    return std::equal(serverId.begin(), serverId.end(), bytes.begin(), bytes.end());
}

ServerDiscovery::ServerDiscovery(UdpTransportOptions options, std::uint16_t broadcastPort)
    : options_(std::move(options)), broadcastPort_(broadcastPort) {
    // Forced on whatever the caller passed, because the answers arrive as unconnected messages.
    options_.unconnectedMessagesEnabled = true;
}

ServerDiscovery::~ServerDiscovery() { Stop(); }

bool ServerDiscovery::Start(std::string_view version) {
    // Made on the first Start and kept; a later Start stops it if it is running and starts it
    // again.
    if (!host_) host_ = std::make_unique<UdpTransport>(static_cast<INetEventListener&>(*this), options_);
    answering_ = true;
    PacketWriter writer;
    writer.WriteString(DiscoveryKey(version));
    request_.assign(writer.Bytes().begin(), writer.Bytes().end());
    discovered_.clear();
    fullLogged_ = false;
    if (host_->IsRunning()) host_->Stop();
    return host_->Start();
}

std::optional<HostAndPort> SplitServerLine(std::string_view line) {
    // Only the last colon separates the port, so "a:b:80" gives the host "a:b" and port 80.
    const std::size_t colon = line.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == line.size()) return std::nullopt;
    std::uint16_t port = 0;
    const char* portEnd = line.data() + line.size();
    const auto [end, error] = std::from_chars(line.data() + colon + 1, portEnd, port);
    // The number must fit 16 bits and reach the end of the line: "lan:70000" and "lan:80x" both
    // give nothing.
    if (error != std::errc() || end != portEnd) return std::nullopt;
    return HostAndPort{std::string(line.substr(0, colon)), port};
}

void ServerDiscovery::AddManualServers(const std::vector<std::string>& lines) {
    // Added to the lines of earlier calls; Start and Stop leave them in place.
    manualServers_.insert(manualServers_.end(), lines.begin(), lines.end());
}

void ServerDiscovery::SendBroadcasts() {
    if (!host_ || !host_->IsRunning()) return;
    if (searchLocalNetwork) host_->SendBroadcast(request_, broadcastPort_);
    for (const std::string& line : manualServers_) {
        if (Blank(line)) continue;
        const auto split = SplitServerLine(line);
        // A line that does not split and a host that does not resolve both leave this empty, and
        // so share the log message below.
        auto endPoint = split ? options_.resolveHost(split->host) : std::nullopt;
        if (!endPoint) {
            StrikeCore::Log::LogFormatError("Line: {0} is in improper format! ex: 127.0.0.1:14242", line);
            continue;
        }
        // Set before Listed and the send, since both work on the finished end point.
        endPoint->port = *split->port;
        if (!Listed(*endPoint)) host_->SendUnconnected(request_, *endPoint);
    }
}

void ServerDiscovery::ClearDiscovered() {
    discovered_.clear();
    fullLogged_ = false;
}

void ServerDiscovery::PollEvents() {
    if (host_ && host_->IsRunning()) host_->PollEvents();
}

void ServerDiscovery::Stop() {
    answering_ = false;
    if (host_) host_->Stop();
}

bool ServerDiscovery::Listed(const NetEndPoint& endPoint) const {
    return std::any_of(discovered_.begin(), discovered_.end(),
                       [&](const DiscoveredServer& server) { return server.endPoint == endPoint; });
}

void ServerDiscovery::OnNetworkReceiveUnconnected(const NetEndPoint& endPoint, PacketReader& reader,
                                                  UnconnectedMessageType) {
    if (!answering_) return;
    DiscoveryAnswer answer;
    // The answer is read completely before the list is touched, so an unreadable one leaves no
    // half-filled entry.
    try {
        answer.Read(reader);
    } catch (const std::exception& failure) {
        StrikeCore::Log::LogFormatDebug("Ignored a discovery answer from {0}: {1}", endPoint.ToString(),
                                        std::string(failure.what()));
        return;
    }
    // A repeat answer does not refresh the entry: player counts and end point stay those of the
    // first answer until the list is cleared. Checking this before the size limit keeps listed
    // servers from setting off the warning about a full list.
    const bool known = std::any_of(discovered_.begin(), discovered_.end(),
                                   [&](const DiscoveredServer& server) { return server.HasGuid(answer.serverId); });
    if (known) return;
    if (discovered_.size() >= maxServers) {
        // Logged once for each filling of the list; ClearDiscovered and Start allow it again.
        if (!fullLogged_) StrikeCore::Log::LogWarning("Server list is full; further discovery answers are ignored");
        fullLogged_ = true;
        return;
    }
    DiscoveredServer& server = discovered_.emplace_back();
    server.serverName = std::move(answer.serverName);
    server.endPoint = endPoint;
    server.playerCount = answer.playerCount;
    server.spectatorCount = answer.spectatorCount;
    server.maxPlayers = answer.maxPlayers;
    server.maxSpectators = answer.maxSpectators;
    server.hasPassword = answer.hasPassword;
    server.gameMode = answer.gameMode;
    server.accepting = answer.acceptingNewPeers;
    server.serverId = answer.serverId;
}

}  // namespace ZVNet
