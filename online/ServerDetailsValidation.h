#pragma once
// The checks of the server details dialog: a host to join and a port to host on or join.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Networking/Core/NetEndPoint.h"

namespace zanvel {

// A DNS name (dot-separated labels of letters, digits and inner hyphens, at most 63 characters each
// and 253 in all, one trailing dot allowed), an IPv4 literal or an IPv6 literal, with or without
// brackets. Only the form is checked; nothing is looked up.
bool IsValidHostName(std::string_view text);

// What the join dialog's address field names: a host (as IsValidHostName takes it) and, when the
// field carries one as "host:port" or "[v6]:port", its port (1 to 65535). A bare IPv6 literal
// carries none. Nothing for any other text.
std::optional<ZVNet::HostAndPort> ParseJoinAddress(std::string_view text);

// Decimal digits only, 1 to 65535. Port 0 is refused: a server on it takes a port nobody knows and
// no server can be joined there.
std::optional<std::uint16_t> ParsePort(std::string_view text);

}  // namespace zanvel
