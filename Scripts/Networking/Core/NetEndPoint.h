#pragma once
// An IPv4 address and port, the address in network byte order as the sockets use it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZVNet {

struct NetEndPoint {
    std::uint32_t address = 0;  // network byte order
    std::uint16_t port = 0;

    // A dotted IPv4 literal; nothing is looked up.
    static std::optional<NetEndPoint> Parse(std::string_view ipv4, std::uint16_t port);
    // "a.b.c.d:port".
    std::string ToString() const;
    std::string AddressText() const;

    friend bool operator==(const NetEndPoint&, const NetEndPoint&) = default;
};

}  // namespace ZVNet
