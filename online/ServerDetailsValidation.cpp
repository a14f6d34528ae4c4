/*
 * Checks the text a player types for a host or a port and accepts it only as a whole. A host
 * passes if the system's address parser takes it as IPv4 or IPv6, or else if its labels form a DNS
 * name. The join address is first split into host and port, and its host then goes through the
 * same check.
 */
#include "online/ServerDetailsValidation.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace zanvel {

namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsDnsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

bool IsDnsName(std::string_view name) {
    // Only one dot is dropped: "a.." leaves "a.", whose last label is empty and fails.
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.empty() || name.size() > 253) return false;
    while (true) {
        const std::size_t dot = name.find('.');
        if (!IsDnsLabel(name.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        name.remove_prefix(dot + 1);
    }
}

bool IsAddressLiteral(int family, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;  // inet_pton would stop at it
    const std::string copy(text);  // inet_pton reads a terminated string
    // Sixteen bytes hold an IPv6 address, the larger of the two; IPv4 fills four.
    unsigned char address[16];
    return inet_pton(family, copy.c_str(), address) == 1;
}

}  // namespace

bool IsValidHostName(std::string_view text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') return IsAddressLiteral(AF_INET6, text.substr(1, text.size() - 2));
    return IsAddressLiteral(AF_INET, text) || IsAddressLiteral(AF_INET6, text) || IsDnsName(text);
}

std::optional<ZVNet::HostAndPort> ParseJoinAddress(std::string_view text) {
    auto split = ZVNet::SplitHostAndPort(text);
    if (!split || !IsValidHostName(split->host) || split->port == 0) return std::nullopt;
    return split;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::uint16_t port = 0;
    // Digits alone may still be too large: "65536" does not fit 16 bits and comes back as an
    // error, while "00080" gives 80.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0) return std::nullopt;
    return port;
}

}  // namespace zanvel
