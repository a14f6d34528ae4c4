#pragma once
// The one online-game component of the run. It hosts a server and joins it, or joins a remote
// server, holds the connection state that menus and gameplay ask, and updates the server and the
// client at the server's tick rate: frame time accumulates, and once it reaches the interval both
// nodes are updated once, however long the frame was. It survives scene loads; a second manager
// removes itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Core/UdpTransport.h"
#include "Networking/Core/ZVNetNode.h"
#include "engine/Component.h"
#include "online/HostedServer.h"

namespace zanvel {

class NetGameClient;
class OnlineGameBridge;

enum class ConnectionState : std::uint8_t { NotConnected = 0, Connecting = 1, Connected = 2 };

class ZVNetManager : public engine::Component {
public:
    static inline ZVNetManager* Instance = nullptr;
    static constexpr float defaultUpdateInterval = 1.0f / 30.0f;

    // Makes the server of an in-game host from the start info and the version string; it returns
    // a node that is not started yet, or none when the server cannot be made.
    using ServerFactory =
        std::function<std::unique_ptr<ZVNet::ZVNetNode>(const ZVNet::HostStartInfo& info, const std::string& version)>;
    static inline ServerFactory serverFactory = HostedServer::Make;
    // Starts a node the factory made on the start info's address and port.
    using ServerStarter = std::function<bool(ZVNet::ZVNetNode& server, const ZVNet::HostStartInfo& info)>;
    static inline ServerStarter serverStarter = HostedServer::Start;

    ZVNetManager();
    ~ZVNetManager() override;

    // The game the client plays; the game's own unless a test sets another before Join.
    std::shared_ptr<OnlineGameBridge> game;
    // Transport options of the client (tests shorten the time-outs).
    ZVNet::UdpTransportOptions clientOptions;

    bool Host(const ZVNet::HostStartInfo& info);
    bool StartServer(const ZVNet::HostStartInfo& info);
    bool Join(const ZVNet::HostStartInfo& info);
    void Shutdown();
    void OnConnected(std::uint16_t tickRate);

    bool IsConnected() const { return state == ConnectionState::Connected; }
    bool IsConnecting() const { return state == ConnectionState::Connecting; }
    bool IsOffline() const { return state == ConnectionState::NotConnected; }
    bool IsHost() const;
    bool IsHostOrOffline() const { return !IsConnected() || IsHost(); }
    // Connected as the game that reads each song's options and sends them to the others (the host).
    bool IsSongSyncDone() const { return IsConnected() && IsHost(); }
    std::string GetVersionString() const;

    // One frame of `frameSeconds`: the nodes' update when the interval is reached, and the end of an
    // online game that a node ended from inside its update.
    void Tick(float frameSeconds);

    NetGameClient* Client() const { return client.get(); }
    ZVNet::ZVNetNode* Server() const { return server.get(); }
    ConnectionState State() const { return state; }
    float UpdateInterval() const { return updateInterval; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ZVNet::ZVNetNode> server;
    std::unique_ptr<NetGameClient> client;
    float updateTimer = 0.0f;
    float updateInterval = defaultUpdateInterval;
    ConnectionState state = ConnectionState::NotConnected;
    std::uint64_t quitToken_ = 0;
};

}  // namespace zanvel
