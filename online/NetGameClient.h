#pragma once
// The client node of an online game. It connects with the handshake (version, password, and the
// player's profile or the spectator's name), keeps this client's seat and the host's, mirrors the
// other players' profiles into the seats, relays chat into the chat log, and follows the server's
// screens through its five scene handlers. Every value the server sends that names a seat is
// checked before it is used: a bad one is logged and dropped, and a bad seat for this client ends
// the online game.
//
// Ending the online game (a disconnect, a refused screen) stops the node from inside its own
// update; whoever owns the client destroys it once SessionEnded is set and the update has returned.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Core/SceneMessages.h"
#include "Networking/Core/ZVNetNode.h"

namespace zanvel {

class GameplaySceneHandler;
class OnlineGameBridge;
class SongListSceneHandler;
class SongListSync;
class PlayerProfile;
class SongIniOptions;

class NetGameClient : public ZVNet::ZVNetNode {
public:
    static constexpr std::uint16_t defaultTickRate = 30;
    static constexpr std::uint16_t maxTickRate = 1000;

    // The client created last; cleared when it is destroyed.
    static inline NetGameClient* Instance = nullptr;

    // `serverInProcess`: this process hosts the server, so its client does not announce a success.
    NetGameClient(ZVNet::HostStartInfo info, OnlineGameBridge& game, bool serverInProcess = false,
                  ZVNet::UdpTransportOptions options = {});
    ~NetGameClient() override;

    // Starts the host on a free port, marks every song unavailable until the server decides, sends
    // the handshake and enters the lobby. False when the host cannot start or the server's address
    // does not resolve.
    bool Start();
    void LeaveSession();
    bool SessionEnded() const { return sessionEnded_; }

    bool IsSpectator() const { return startInfo.joinAsSpectator; }
    // The tick rate the server announced, bounded to 1..1000 (the default before it answers).
    std::uint16_t TickRate() const { return tickRate_; }
    const std::array<std::int16_t, 4>& GetPeerLatencies() const { return latencyMessage.latencies; }
    OnlineGameBridge& Game() const { return game_; }
    SongListSync& SongSync() const { return *songSync; }
    SongListSceneHandler* SongList() const { return songList_; }
    GameplaySceneHandler* Gameplay() const { return gameplay_; }

    void SendChat(std::string_view text);
    void SendProfileUpdate(PlayerProfile& profile);
    void SendProfileChoices(const PlayerProfile& profile);
    void SendReadyStatus();
    void SendMenuMovement(std::uint8_t action);
    void SendSceneChange(ZVNet::NetScene scene);
    void SendGameMode(StrikeCore::GameMode mode);
    void SendSongSettings(const SongIniOptions& options);
    void SendNextSong();
    void SendEndSetlist();

    // Seats of the transport's events and the node's hooks.
    void OnPeerConnected(ZVNet::NetPeer& peer) override;
    void OnPeerDisconnected(ZVNet::NetPeer& peer, const ZVNet::DisconnectInfo& info) override;
    void OnNetworkReceiveUnconnected(const ZVNet::NetEndPoint&, ZVNet::PacketReader&,
                                     ZVNet::UnconnectedMessageType) override {}
    // A client accepts no connections.
    void OnConnectionRequest(ZVNet::ConnectionRequest& request) override { request.Reject({}); }
    void OnSceneChangeReceived() override;
    void DisconnectFromServer() override;
    void ShowChatNotice(std::string_view text) override;
    void LogChatBoxError(std::string_view text, std::string_view colour) override;

    // Told the tick rate when the server accepts this client.
    std::function<void(std::uint16_t tickRate)> onAccepted;

    std::unique_ptr<SongListSync> songSync;
    int LocalSlot = 0;
    int HostSlot = 0;
    ZVNet::HostStartInfo startInfo;
    int SpectatorCount = 0;

protected:
    void RegisterGlobalHandlers() override;
    void CreateSceneHandlers() override;

private:
    // The reason's chat key; empty for a reason that shows none.
    static std::string_view DisconnectText(const ZVNet::DisconnectInfo& info);
    static bool IsPlayerSeat(int slot) { return slot >= 0 && slot < 4; }

    bool Connect();
    void OnConnectAccepted();
    void OnProfile();
    void OnPeerLeft();
    void OnReadyStatus();
    void OnGameMode();
    void OnChat();
    void OnLatency();
    void OnSpectatorCount();
    void OnINISync();
    void OnHostMigration();
    void MoveLocalPlayer(int oldSlot, int newSlot);
    void AnnouncePeerJoined(int slot);

    OnlineGameBridge& game_;
    bool serverInProcess_;
    bool sessionEnded_ = false;
    std::uint16_t tickRate_ = defaultTickRate;
    ZVNet::MenuMovementMessage menuMovement_;
    SongListSceneHandler* songList_ = nullptr;
    GameplaySceneHandler* gameplay_ = nullptr;
};

}  // namespace zanvel
