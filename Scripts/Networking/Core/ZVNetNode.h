#pragma once
// The common base of both ends of an online game: one transport host, one packet writer, one
// cached object per frequent message kind, the handlers of the global kinds, and one scene
// handler per online screen. It frames every message as its kind byte and body, and hands every
// received message to the handler of its kind: 1 to 16 from the global table, 17 and above from
// the current screen's table. A message that is malformed is dropped and logged; one without a
// handler is dropped.
//
// Everything runs on the thread that calls Update. Stop may be called from inside a handler: the
// node then delivers nothing more and the host stops once the handler returns. A node must be
// destroyed outside its own Update.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Networking/Core/GlobalMessages.h"
#include "Networking/Core/INetEventListener.h"
#include "Networking/Core/INetMessage.h"
#include "Networking/Core/NetSceneHandler.h"
#include "Networking/Core/PacketWriter.h"
#include "Networking/Core/ReceivedMessage.h"
#include "Networking/Core/UdpTransport.h"
#include "Networking/Core/ZVNetMessageHandlers.h"

namespace ZVNet {

class ZVNetNode : public INetEventListener {
public:
    static constexpr int channelsCount = 2;

    explicit ZVNetNode(UdpTransportOptions options = {});
    ~ZVNetNode() override;
    ZVNetNode(const ZVNetNode&) = delete;
    ZVNetNode& operator=(const ZVNetNode&) = delete;

    // The transport's events; the first two, the unconnected receive and the connection request
    // are left to each side.
    void OnNetworkError(const NetEndPoint& endPoint, int socketError) override;
    void OnNetworkReceive(NetPeer& peer, PacketReader& reader, DeliveryMethod deliveryMethod) override;
    void OnNetworkLatencyUpdate(NetPeer&, std::int32_t) override {}

    // False when the current screen refuses, or no handler serves `scene` (NextSong is served by
    // the Gameplay handler).
    virtual bool ChangeScene(NetScene scene);
    // The handler of kind 5: reads the message into sceneChangeMessage.
    virtual void OnSceneChangeReceived();
    // Delivers the host's queued events (every handler runs here), then updates the current screen.
    virtual void Update();
    virtual void DisconnectFromServer() {}
    // A system notice in the chat.
    virtual void ShowChatNotice(std::string_view text) = 0;
    // An error notice in the chat, in a colour of six hex digits.
    virtual void LogChatBoxError(std::string_view text, std::string_view colour) = 0;

    // Creates the scene handlers, registers the global handlers, and enters the Lobby.
    void EnterLobby();
    // New scene handlers (the global handlers stay), and the new Lobby entered.
    void ResetToLobby();
    void Stop();
    bool IsRunning() const { return host_.IsRunning(); }
    // Throws std::out_of_range when no handler serves `scene`.
    NetSceneHandler& GetSceneHandler(NetScene scene) const;

    PacketWriter& Writer() { return writer_; }
    ZVNet::ReceivedMessage& ReceivedMessage() { return received_; }
    NetSceneHandler* CurrentSceneHandler() const { return current_.get(); }
    ZVNetMessageHandlers& GlobalHandlers() { return globalHandlers_; }
    UdpTransport& Host() { return host_; }
    const UdpTransport& Host() const { return host_; }

    void SendTo(const INetMessage& message, NetPeer& peer, DeliveryMethod deliveryMethod, int channel);
    // To the host's first peer: on a client, the server. Nothing when there is none.
    void SendToServer(const INetMessage& message, DeliveryMethod deliveryMethod, int channel);
    void SendToAll(const INetMessage& message, DeliveryMethod deliveryMethod, int channel);
    // To every connected peer but `except` (which need not be connected).
    void SendToAllExcept(const INetMessage& message, const NetPeer& except, DeliveryMethod deliveryMethod,
                         int channel);

    // The cached objects the handlers read into.
    ProfileMessage profileMessage;
    ReadyStatusMessage readyStatusMessage;
    SceneChangeMessage sceneChangeMessage;
    ConnectMessage connectMessage;
    ChatMessage chatMessage;
    PeerDisconnectMessage peerDisconnectMessage;
    DisconnectRequestMessage disconnectRequestMessage;
    GameModeMessage gameModeMessage;
    LatencyMessage latencyMessage;
    SpectatorCountMessage spectatorCountMessage;
    INISyncMessage iniSyncMessage;
    HostMigrationMessage hostMigrationMessage;

protected:
    virtual void RegisterGlobalHandlers() = 0;
    virtual void CreateSceneHandlers() = 0;

    // Makes a scene handler, lets it register its handlers, and files it under its screen.
    template <class Handler, class... Args>
    Handler& AddSceneHandler(Args&&... args) {
        auto handler = std::make_shared<Handler>(std::forward<Args>(args)...);
        static_cast<NetSceneHandler&>(*handler).RegisterHandlers();
        Handler& added = *handler;
        sceneHandlers_[handler->Scene()] = std::move(handler);
        return added;
    }

public:
    // Log lines about one peer's faulty messages, so a peer sending nothing but broken messages
    // cannot fill the session log.
    static constexpr std::uint32_t maxFaultLinesPerPeer = 20;

protected:
    // True while the peer may have another fault line; past the limit one last line says so.
    static bool TakeFaultLine(NetPeer& peer);

private:
    void Frame(const INetMessage& message);
    void MakeCurrent(std::shared_ptr<NetSceneHandler> handler);
    std::shared_ptr<NetSceneHandler> FindSceneHandler(NetScene scene) const;

    PacketWriter writer_;
    ZVNet::ReceivedMessage received_;
    ZVNetMessageHandlers globalHandlers_;
    UdpTransport host_;
    // Shared, so a handler that replaces the scene handlers or stops the node outlives its own call.
    std::shared_ptr<NetSceneHandler> current_;
    std::unordered_map<NetScene, std::shared_ptr<NetSceneHandler>> sceneHandlers_;
};

}  // namespace ZVNet
