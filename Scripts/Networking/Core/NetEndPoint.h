#pragma once
// An IPv4 or IPv6 address and a port. ENet speaks IPv4 only; IPv6 end points reach it through the
// transport's relay (Ipv6Relay), so the rest of the game sees every peer by its real address.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZVNet {

struct Ipv6Address {
    std::array<std::uint8_t, 16> bytes{};
    std::uint32_t scope = 0;  // the interface of a link-local address, 0 otherwise

    friend bool operator==(const Ipv6Address&, const Ipv6Address&) = default;
};

struct NetEndPoint {
    std::uint32_t address = 0;  // IPv4, network byte order; unused when ipv6 is set
    std::uint16_t port = 0;
    std::optional<Ipv6Address> ipv6;

    // An IPv4 or IPv6 literal (an IPv6 one may stand in brackets and carry a "%interface" zone);
    // nothing is looked up. An IPv4-mapped IPv6 literal gives the IPv4 end point.
    static std::optional<NetEndPoint> Parse(std::string_view literal, std::uint16_t port);
    bool IsIpv6() const { return ipv6.has_value(); }
    // "a.b.c.d:port" or "[v6]:port".
    std::string ToString() const;
    std::string AddressText() const;

    friend bool operator==(const NetEndPoint&, const NetEndPoint&) = default;
};

// "host:port", "[v6]:port" or a bare IPv6 literal (no port): the host (brackets taken off) and the
// port when one is given. Nothing when a port is there but is not a number 0 to 65535, or brackets
// do not close or hold no IPv6 address.
struct HostAndPort {
    std::string host;
    std::optional<std::uint16_t> port;
};
std::optional<HostAndPort> SplitHostAndPort(std::string_view text);
// The text that SplitHostAndPort reads back: an IPv6 host stands in brackets.
std::string JoinHostAndPort(std::string_view host, std::uint16_t port);

}  // namespace ZVNet
