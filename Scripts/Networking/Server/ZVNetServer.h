#pragma once
// The server of an online game, hosted inside a player's game or run on its own. It admits peers
// by version, password, state and free seats; keeps a table of player seats (0 to max players - 1)
// and spectator seats after them; gives the host role to the first peer and passes it on when the
// host leaves; relays chat (at a reader's pace: see ChatAllowance), profiles, ready flags, song
// options and the game mode; runs the host's chat commands; reports latencies; answers LAN discovery
// requests; and asks the router for a port mapping. The screens and the set list are its scene
// handlers and its song queue, the agreement on shared songs its validator.
//
// Everything runs on the thread that calls Update (the hosting game's main thread). Every
// seat and index a peer sends is checked; a spectator's messages are never relayed as a player's.
// The password is never logged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Core/IPortMapper.h"
#include "Networking/Core/ZVNetNode.h"
#include "Networking/Server/ChatAllowance.h"
#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/ServerSettings.h"
#include "Networking/Server/ServerSongQueue.h"
#include "Networking/Server/SongSetValidator.h"

namespace ZVNet {

struct ConnectionRequestData;

class ZVNetServer final : public ZVNetNode {
public:
    // A player's profile block holds the full online record: longer than the six bytes of the short
    // form, and far shorter than this.
    static constexpr std::size_t maxProfileBytes = 2048;
    static constexpr std::size_t maxSpectatorNameBytes = 128;
    // A chat line longer than this is not relayed.
    static constexpr std::size_t maxChatBytes = 1024;
    static constexpr std::int32_t portMappingLifetimeSeconds = 99999;

    // The settings are sanitized (ServerSettings::Sanitized). The port mapper is asked by Start and
    // stopped by Stop; none maps nothing.
    ZVNetServer(ServerSettings settings, HostStartInfo startInfo, IHashCache& hashCache,
                std::unique_ptr<IPortMapper> portMapper = nullptr, UdpTransportOptions options = {});
    ~ZVNetServer() override;

    // Binds the start info's IPv4 address and port (0: any free port), makes the seats and enters
    // the lobby. False when the port cannot be bound.
    bool Start();
    // Stops the port mapper and the host.
    void StopServer();
    std::uint16_t Port() const;

    // Seats.
    bool IsSpectator(const NetPeer& peer) const;
    bool IsSlotSpectator(std::int32_t seat) const;
    // The peer's seat, or -1.
    std::int32_t GetPeerSlot(const NetPeer& peer) const;
    // The peer's seat when it is a player seat, or -1.
    std::int32_t GetPlayerSlot(const NetPeer& peer) const;
    NetPeer* GetHostPeer() const;
    NetPeer* PeerAt(std::int32_t seat) const;
    std::int32_t PlayerCount() const { return playerCount_; }
    std::int32_t SpectatorCount() const { return spectatorCount_; }
    std::int32_t TotalCount() const { return playerCount_ + spectatorCount_; }
    std::int32_t HostSlot() const { return hostSlot_; }
    std::int32_t SeatCount() const { return static_cast<std::int32_t>(seats_.size()); }

    // Ready flags; seats outside the table are ignored.
    void ToggleReady(std::int32_t seat);
    bool IsReady(std::int32_t seat) const;
    void ClearReadyFlags();
    // Every occupied seat, spectators too, is ready.
    bool AreAllReady() const;

    bool Accepting() const { return accepting_; }
    void SetAccepting(bool accepting) { accepting_ = accepting; }
    StrikeCore::GameMode GameMode() const { return gameMode_; }
    const ServerSettings& Settings() const { return settings_; }
    const HostStartInfo& StartInfo() const { return startInfo_; }
    ServerSongQueue& SongQueue() { return songQueue_; }
    SongSetValidator& Validator() { return *validator_; }
    IHashCache& HashCache() { return hashCache_; }
    const std::array<std::uint8_t, 16>& ServerId() const { return serverId_; }

    // Sending; every send is reliable-ordered on channel 0 unless given otherwise.
    void SendToSlot(const INetMessage& message, std::int32_t seat,
                    DeliveryMethod deliveryMethod = DeliveryMethod::ReliableOrdered, int channel = 0);
    // A chat line from slot 255 to one seat.
    void SendChatToSlot(std::int32_t seat, std::string_view text);
    // A chat line from slot 255 to every peer.
    void ShowChatNotice(std::string_view text) override;
    // "SERVER ERROR: " and the text to every peer, and to the log; the colour is not used.
    void LogChatBoxError(std::string_view text, std::string_view colour) override;
    // Every peer moves to the screen when the current one allows it; the ready flags are cleared.
    bool ChangeScene(NetScene scene) override;

    void BroadcastSpectatorCount();
    // The lowest occupied seat other than `leavingSeat` becomes the host's.
    void MigrateHost(std::int32_t leavingSeat);
    // Back to an empty lobby; the game mode and the settings stay.
    void ResetServer();
    // Disconnects the peer of every occupied seat from <= seat < to, except the host's.
    void KickSlots(std::int32_t from, std::int32_t to);
    void SendProfilesTo(NetPeer& peer);
    void SendProfileOfSlot(std::int32_t seat);

    // The transport's events.
    void OnPeerConnected(NetPeer& peer) override;
    void OnPeerDisconnected(NetPeer& peer, const DisconnectInfo& info) override;
    void OnNetworkReceiveUnconnected(const NetEndPoint& endPoint, PacketReader& reader,
                                     UnconnectedMessageType messageType) override;
    void OnNetworkLatencyUpdate(NetPeer& peer, std::int32_t latency) override;
    void OnConnectionRequest(ConnectionRequest& request) override;

protected:
    void RegisterGlobalHandlers() override;
    void CreateSceneHandlers() override;

private:
    static UdpTransportOptions ServerOptions(UdpTransportOptions options, const ServerSettings& settings);
    ConnectRejectReason Admission(const ConnectionRequestData& data) const;
    void AddPeer(NetPeer& peer);
    void RemovePeer(NetPeer& peer);
    bool FromHost();

    void OnSceneChangeRequest();
    void OnDisconnectRequest();
    void OnReadyStatus();
    void OnReceiveProfileUpdate();
    void OnChat();
    void OnGameModeChange();
    void OnINISync();
    // The host's chat line from its second character on.
    void RunHostCommand(std::string_view command);

    ServerSettings settings_;
    HostStartInfo startInfo_;
    IHashCache& hashCache_;
    std::unique_ptr<IPortMapper> portMapper_;
    ServerSongQueue songQueue_;
    std::unique_ptr<SongSetValidator> validator_;
    std::vector<NetPeer*> seats_;
    std::unordered_map<const NetPeer*, std::int32_t> seatOf_;
    // Admitted peers that found no free seat and are being disconnected.
    std::unordered_set<const NetPeer*> seatless_;
    std::vector<bool> ready_;
    std::vector<ChatAllowance> chatAllowance_;
    std::int32_t playerCount_ = 0;
    std::int32_t spectatorCount_ = 0;
    std::int32_t hostSlot_ = 0;
    bool accepting_ = true;
    StrikeCore::GameMode gameMode_ = StrikeCore::GameMode::Quickplay;
    std::string discoveryKey_;
    std::array<std::uint8_t, 16> serverId_{};
    LatencyMessage latencies_;
    std::int32_t latencyUpdateCount_ = 0;
};

}  // namespace ZVNet
