#pragma once
// Where a server binds or a client connects.
#include <cstdint>
#include <optional>
#include <string>

#include "Networking/Core/NetEndPoint.h"

namespace ZVNet {

struct HostStartInfo {
    // The IPv4 address to bind ("0.0.0.0" for a server started from the game; it serves IPv6 beside it)
    // or the host to connect to: a name, an IPv4 literal or an IPv6 one (bare or in brackets).
    std::string address;
    std::string serverName;  // the name a new server announces
    std::uint16_t port = 0;
    bool joinAsSpectator = false;
    std::string password;
    // A discovered server's endpoint; when set a client connects to it and ignores address and port.
    std::optional<NetEndPoint> endPoint;
};

}  // namespace ZVNet
