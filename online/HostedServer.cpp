/*
 * Builds and starts the server for a game hosted in this process. Make combines the adjusted
 * settings, the shared song-list cache and an optional router port mapper into a server, and Start
 * then sets it running, so Make must come first.
 */
#include "online/HostedServer.h"

#include "Networking/Core/UpnpPortMapper.h"
#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/OnlineSettings.h"
#include "Networking/Server/ZVNetServer.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "engine/RunOptions.h"

namespace zanvel::HostedServer {

namespace {

// One cache for every server of the run; a server keeps a reference to it.
ZVNet::HashDiskCache& SongListCache() {
    // Created on first use and kept until the program ends, so the references held by servers stay
    // valid.
    static ZVNet::HashDiskCache cache(GameUtils::GetTemporaryCacheFolder() / "songlists");
    return cache;
}

}  // namespace

std::unique_ptr<ZVNet::IPortMapper> RouterPortMapper() {
    const std::string& gateway = engine::RunOptions::Current().upnpGateway;
    if (gateway.empty()) return ZVNet::MakeRouterPortMapper();
    return std::make_unique<ZVNet::UpnpPortMapper>(ZVNet::UpnpPortMapperOptions{.rootDescriptionUrl = gateway});
}

ZVNet::ServerSettings Settings(const ZVNet::HostStartInfo& info, const std::string& version) {
    // The stored settings are loaded first, because the assignments below must win over them.
    ZVNet::ServerSettings settings = ZVNet::OnlineSettings::CreateServerSettings();
    settings.maxPlayers = 4;
    settings.version = version;
    settings.serverName = info.serverName;
    settings.password = info.password;
    return settings;
}

std::unique_ptr<ZVNet::ZVNetNode> Make(const ZVNet::HostStartInfo& info, const std::string& version) {
    // A missing setting counts as on. An empty makePortMapper turns mapping off, whatever the
    // setting says.
    const bool mapPort = makePortMapper && (!GameSettings::portMapping || GameSettings::portMapping->GetBoolValue());
    return std::make_unique<ZVNet::ZVNetServer>(Settings(info, version), info, SongListCache(),
                                                mapPort ? makePortMapper() : nullptr, transportOptions);
}

bool Start(ZVNet::ZVNetNode& server, const ZVNet::HostStartInfo&) {
    // A node of another type gives a null pointer, and the result is false without anything being
    // started.
    auto* hosted = dynamic_cast<ZVNet::ZVNetServer*>(&server);
    return hosted && hosted->Start();
}

}  // namespace zanvel::HostedServer
