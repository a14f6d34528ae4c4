#include "online/ZVNetManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "online/NetGameClient.h"
#include "online/OnlineGameBridge.h"
#include "online/SceneOnlineBridge.h"

namespace zanvel {

ZVNetManager::ZVNetManager() = default;
ZVNetManager::~ZVNetManager() = default;

void ZVNetManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    if (!game) game = std::make_shared<SceneOnlineBridge>();
    SceneOnlineBridge::InstallServices();
    quitToken_ = engine::Application::quitting.Add([this] { Shutdown(); });
}

void ZVNetManager::OnDestroy() {
    if (Instance != this) return;
    engine::Application::quitting.Remove(quitToken_);
    Shutdown();
    SceneOnlineBridge::RemoveServices();
    Instance = nullptr;
}

void ZVNetManager::Update() { Tick(engine::Time::unscaledDeltaTime()); }

bool ZVNetManager::Host(const ZVNet::HostStartInfo& info) {
    // A game already under way is left as it is.
    if ((server && server->IsRunning()) || (client && client->IsRunning())) return false;
    if (!StartServer(info)) {
        Shutdown();
        return false;
    }
    // The host's own client joins the port the server is bound to (the one asked for, or the free
    // one the system gave for port 0), on loopback when the server listens on every address.
    ZVNet::HostStartInfo own = info;
    own.port = server->Host().LocalPort();
    if (own.address.empty() || own.address == "0.0.0.0") own.address = "127.0.0.1";
    if (Join(own)) return true;
    Shutdown();
    return false;
}

bool ZVNetManager::StartServer(const ZVNet::HostStartInfo& info) {
    if (server && server->IsRunning()) return false;
    if (!serverFactory || !serverStarter) return false;
    server = serverFactory(info, GetVersionString());
    return server && serverStarter(*server, info);
}

bool ZVNetManager::Join(const ZVNet::HostStartInfo& info) {
    if (client && client->IsRunning()) return false;
    if (!game) game = std::make_shared<SceneOnlineBridge>();
    client.reset();
    client = std::make_unique<NetGameClient>(info, *game, server != nullptr, clientOptions);
    client->onAccepted = [this](std::uint16_t tickRate) { OnConnected(tickRate); };
    state = ConnectionState::Connecting;
    updateTimer = 0.0f;
    if (client->Start()) return true;
    Shutdown();
    return false;
}

void ZVNetManager::Shutdown() {
    if (server) server->Stop();
    server.reset();
    if (client) client->Stop();
    client.reset();
    state = ConnectionState::NotConnected;
    updateInterval = defaultUpdateInterval;
}

void ZVNetManager::OnConnected(std::uint16_t tickRate) {
    state = ConnectionState::Connected;
    updateInterval = 1.0f / static_cast<float>(tickRate);
}

bool ZVNetManager::IsHost() const { return IsConnected() && client && client->LocalSlot == client->HostSlot; }

std::string ZVNetManager::GetVersionString() const { return game ? game->VersionString() : std::string(); }

void ZVNetManager::Tick(float frameSeconds) {
    if (state == ConnectionState::NotConnected) return;
    updateTimer += frameSeconds;
    if (updateTimer < updateInterval) return;
    if (server) server->Update();
    if (client) client->Update();
    updateTimer = 0.0f;
    // The client ended the online game inside its update; it is safe to drop it now.
    if (client && client->SessionEnded()) Shutdown();
}

}  // namespace zanvel
