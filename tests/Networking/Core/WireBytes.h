#pragma once
// Hex text and framed messages, for tables of wire bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Networking/Core/INetMessage.h"
#include "Networking/Core/PacketWriter.h"

namespace zvnettest {

// Pairs of hex digits; spaces are ignored.
inline std::vector<std::uint8_t> FromHex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text) {
        if (c == ' ') continue;
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    return bytes;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The message as a node frames it: its kind byte, then its body.
inline std::vector<std::uint8_t> Framed(const ZVNet::INetMessage& message) {
    ZVNet::PacketWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(message.MessageType()));
    message.Serialize(writer);
    auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace zvnettest
