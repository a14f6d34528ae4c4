#pragma once
// The server of a game hosted from the game itself: made from the "online" settings with four
// player seats, the game's version and the host's name and password, its song lists cached in the
// temporary folder, its port mapped on the router unless the "port_mapping" setting is off. It runs on the game's main thread: the manager updates it with the client at
// the server's tick rate.
#include <functional>
#include <memory>
#include <string>

#include "Networking/Core/HostStartInfo.h"
#include "Networking/Core/IPortMapper.h"
#include "Networking/Core/UdpTransport.h"
#include "Networking/Core/ZVNetNode.h"
#include "Networking/Server/ServerSettings.h"

namespace zanvel::HostedServer {

// The routers on the local network, or only the UPnP gateway the run names (ZANVEL_UPNP_GATEWAY).
std::unique_ptr<ZVNet::IPortMapper> RouterPortMapper();
// The router mapping of the server's port; tests keep to loopback with a mapper that maps nothing.
inline std::function<std::unique_ptr<ZVNet::IPortMapper>()> makePortMapper = RouterPortMapper;
// Transport options of the server (tests shorten the time-outs).
inline ZVNet::UdpTransportOptions transportOptions;

ZVNet::ServerSettings Settings(const ZVNet::HostStartInfo& info, const std::string& version);
std::unique_ptr<ZVNet::ZVNetNode> Make(const ZVNet::HostStartInfo& info, const std::string& version);
bool Start(ZVNet::ZVNetNode& server, const ZVNet::HostStartInfo& info);

}  // namespace zanvel::HostedServer
