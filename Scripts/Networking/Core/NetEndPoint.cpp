#include "Networking/Core/NetEndPoint.h"

#include <arpa/inet.h>

namespace ZVNet {

std::optional<NetEndPoint> NetEndPoint::Parse(std::string_view ipv4, std::uint16_t port) {
    const std::string text(ipv4);
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return std::nullopt;
    return NetEndPoint{parsed.s_addr, port};
}

std::string NetEndPoint::AddressText() const {
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

std::string NetEndPoint::ToString() const { return AddressText() + ":" + std::to_string(port); }

}  // namespace ZVNet
