/*
 * Converts between address text and NetEndPoint without name lookups. Parse picks the IPv4 or IPv6
 * reader by brackets and colons, while SplitHostAndPort and JoinHostAndPort handle the port around
 * a host and leave the host itself unvalidated. IPv4 addresses stay in network byte order
 * throughout, and ports in host order.
 */
#include "Networking/Core/NetEndPoint.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace ZVNet {

namespace {

constexpr std::array<std::uint8_t, 12> ipv4MappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

// The whole text must be a number that fits: "65536" overflows, "80x" leaves a character unread,
// and "+80" or an empty text has no digits to start with. All of them give nothing.
std::optional<std::uint16_t> ParsePortNumber(std::string_view text) {
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return port;
}

std::optional<NetEndPoint> ParseIpv6(std::string_view literal, std::uint16_t port) {
    std::uint32_t scope = 0;
    const std::size_t percent = literal.find('%');
    if (percent != std::string_view::npos) {
        const std::string zone(literal.substr(percent + 1));
        // IF_NAMESIZE counts the closing NUL, so a zone has to be shorter than it.
        if (zone.empty() || zone.size() >= IF_NAMESIZE) return std::nullopt;
        const bool numeric = std::all_of(zone.begin(), zone.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numeric) {
            const auto [end, error] = std::from_chars(zone.data(), zone.data() + zone.size(), scope);
            if (error != std::errc()) return std::nullopt;
        } else {
            scope = if_nametoindex(zone.c_str());
        }
        // if_nametoindex gives 0 for an unknown interface. A zone that was written but names none
        // is refused, and so is "%0", as scope 0 stands for no zone.
        if (scope == 0) return std::nullopt;
        literal = literal.substr(0, percent);
    }
    const std::string text(literal);
    in6_addr parsed{};
    if (inet_pton(AF_INET6, text.c_str(), &parsed) != 1) return std::nullopt;
    Ipv6Address address;
    std::memcpy(address.bytes.data(), &parsed, address.bytes.size());
    if (std::equal(ipv4MappedPrefix.begin(), ipv4MappedPrefix.end(), address.bytes.begin())) {
        std::uint32_t ipv4 = 0;
        std::memcpy(&ipv4, address.bytes.data() + 12, 4);
        return NetEndPoint{ipv4, port, std::nullopt};
    }
    address.scope = scope;
    return NetEndPoint{0, port, address};
}

}  // namespace

std::optional<NetEndPoint> NetEndPoint::Parse(std::string_view literal, std::uint16_t port) {
    // The system's readers stop at a NUL: "127.0.0.1" and a text after it would pass for the address.
    if (literal.find('\0') != std::string_view::npos) return std::nullopt;
    if (literal.size() > 2 && literal.front() == '[' && literal.back() == ']')
        return ParseIpv6(literal.substr(1, literal.size() - 2), port);
    if (literal.find(':') != std::string_view::npos) return ParseIpv6(literal, port);
    const std::string text(literal);
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return std::nullopt;
    return NetEndPoint{parsed.s_addr, port, std::nullopt};
}

std::string NetEndPoint::AddressText() const {
    if (ipv6) {
        char text[INET6_ADDRSTRLEN] = {};
        inet_ntop(AF_INET6, ipv6->bytes.data(), text, sizeof text);
        // The zone is written as its interface number, which Parse reads back.
        return ipv6->scope == 0 ? std::string(text) : std::string(text) + "%" + std::to_string(ipv6->scope);
    }
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

std::string NetEndPoint::ToString() const {
    return ipv6 ? "[" + AddressText() + "]:" + std::to_string(port) : AddressText() + ":" + std::to_string(port);
}

std::optional<HostAndPort> SplitHostAndPort(std::string_view text) {
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:7000" the closing bracket is at 4, so the host is the 3 characters from 1,
        // "::1", and the rest is ":7000".
        HostAndPort split{std::string(text.substr(1, close - 1)), std::nullopt};
        if (split.host.find(':') == std::string::npos) return std::nullopt;  // brackets hold IPv6 alone
        const std::string_view rest = text.substr(close + 1);
        if (rest.empty()) return split;
        // Text after the bracket must be a colon and a port: "[::1]x" and "[::1]:" are both
        // refused.
        if (rest.front() != ':' || !(split.port = ParsePortNumber(rest.substr(1)))) return std::nullopt;
        return split;
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return HostAndPort{std::string(text), std::nullopt};
    // More than one colon and no brackets: a bare IPv6 literal, which carries no port.
    if (text.find(':') != colon) return HostAndPort{std::string(text), std::nullopt};
    // "host:" is refused for its empty port, while ":7000" passes with an empty host.
    HostAndPort split{std::string(text.substr(0, colon)), ParsePortNumber(text.substr(colon + 1))};
    if (!split.port) return std::nullopt;
    return split;
}

// The host must come without brackets, since one that holds a colon is wrapped here.
std::string JoinHostAndPort(std::string_view host, std::uint16_t port) {
    const bool ipv6 = host.find(':') != std::string_view::npos;
    return (ipv6 ? "[" + std::string(host) + "]" : std::string(host)) + ":" + std::to_string(port);
}

}  // namespace ZVNet
